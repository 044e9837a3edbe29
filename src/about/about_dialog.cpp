#include "about/about_dialog.h"

#include "about/update_check.h"
#include "core/app_info.h"
#include "platform/dialogs.h"
#include "settings/settings_values.h"
#include "widgets/built_in_icon.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QNetworkAccessManager>

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace velt {

AboutDialog::AboutDialog(const QString& appTitle, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(QStringLiteral("About ") + ProductName);
    setModal(true);

    auto* logo = new QLabel(this);
    logo->setPixmap(ui::builtInIcon(QStringLiteral("app")).pixmap(64, 64));
    logo->setAlignment(Qt::AlignTop);

    auto* name = new QLabel(
        QStringLiteral("<b>%1</b><br>Version %2").arg(ProductName.toHtmlEscaped(), versionText(appVersion())), this);
    name->setObjectName(QStringLiteral("AboutProduct"));
    name->setToolTip(appTitle);

    auto* description = new QLabel(
        QStringLiteral("A desktop suite of network information tools: DNS lookup of any record type against a chosen "
                       "server, IP range scanner, traceroute, ping, whois, finger, TCP port scanner with service "
                       "identification, time and quote of the day, and a report of the local machine. Results can "
                       "be saved as plain-text reports and copied row by row."),
        this);
    description->setObjectName(QStringLiteral("AboutDescription"));
    description->setWordWrap(true);

    auto* links = new QLabel(QStringLiteral("<a href=\"%1\">%1</a><br><a href=\"%2\">%2</a>")
                                 .arg(MakerHomePage.toHtmlEscaped(), DefaultDownloadPageUrl.toHtmlEscaped()),
                             this);
    links->setObjectName(QStringLiteral("AboutLinks"));
    links->setOpenExternalLinks(true);
    links->setTextInteractionFlags(Qt::TextBrowserInteraction);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    CheckUpdates = buttons->addButton(QStringLiteral("Check For &Updates"), QDialogButtonBox::ActionRole);
    CheckUpdates->setObjectName(QStringLiteral("CheckUpdates"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(CheckUpdates, &QPushButton::clicked, this, [this] {
        // One check at a time; the button comes back when it has told its result.
        CheckUpdates->setEnabled(false);
        QPointer<QPushButton> button = CheckUpdates;
        QCoro::connect(checkForUpdates(), this, [button] {
            if (button)
                button->setEnabled(true);
        });
    });

    auto* text = new QVBoxLayout;
    text->addWidget(name);
    text->addWidget(description);
    text->addWidget(links);
    auto* top = new QHBoxLayout;
    top->addWidget(logo);
    top->addLayout(text, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
    setMinimumWidth(420);
}

QCoro::Task<> AboutDialog::checkForUpdates(int timeoutMs) {
    // Everything the check needs lives here, not in the window: it may close while the page loads.
    const QString versionUrl = LoadSettingValue(VersionPageUrlKey, DefaultVersionPageUrl);
    const QString downloadUrl = LoadSettingValue(DownloadPageUrlKey, DefaultDownloadPageUrl);
    dialogs().message(ProductName, QStringLiteral("Ensure You Are Connected To The Internet...Press OK When Ready"),
                      Dialogs::Icon::Warning);
    QNetworkAccessManager network;
    const QString page = co_await FetchUrlText(network, versionUrl, timeoutMs);
    const UpdateVerdict verdict = evaluateVersionPage(page, versionText(appVersion()), downloadUrl);
    if (verdict.kind == UpdateVerdict::Kind::NoRecord)
        co_return;
    dialogs().message(ProductName, verdict.message, Dialogs::Icon::Information);
    if (verdict.kind == UpdateVerdict::Kind::OutOfDate) {
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        clipboard->setText(downloadUrl);
    }
}

} // namespace velt
