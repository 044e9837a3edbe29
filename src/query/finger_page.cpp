#include "query/finger_page.h"

#include "query/finger_client.h"
#include "widgets/page_services.h"

#include "widgets/field_settings.h"
#include "widgets/form_widgets.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace velt {

FingerPage::FingerPage(PageServices& services, QGroupBox* frame, QObject* parent)
    : ToolPage(services, frame, parent), m_client(new FingerClient(services.runContext(), this)) {
    FingerFrame = ui::frame(frame, QStringLiteral("FingerFrame"),
                            QStringLiteral("Enter Complete E-Mail Address To Finger"), {8, 18, 284, 52});
    FingerFrame->setToolTip(QStringLiteral("Complete E-Mail Address To Finger"));
    FingerQuery =
        ui::lineEdit(FingerFrame, QStringLiteral("FingerQuery"), {8, 22, 268, 22},
                     QStringLiteral("Complete E-Mail Address To Finger (") + ExampleAddress + QLatin1Char(')'));
    FingerText =
        ui::resultText(frame, QStringLiteral("FingerText"), {8, 76, 438, 176}, QStringLiteral("Finger Results"), false);
    FingerButton = ui::button(frame, QStringLiteral("FingerButton"), QStringLiteral("&Finger User"), {8, 256, 438, 26},
                              QStringLiteral("Start The Finger Operation"), QStringLiteral("WT"));

    connect(FingerButton, &QPushButton::clicked, this, &FingerPage::FingerButton_Click);
    connect(m_client, &FingerClient::textChanged, FingerText, &QPlainTextEdit::setPlainText);
    // The "Looking Up" line is painted before the exchange begins.
    connect(m_client, &FingerClient::lookingUp, FingerText, [this] { FingerText->repaint(); });
    connect(m_client, &FingerClient::runningChanged, FingerButton,
            [this](bool running) { FingerButton->setEnabled(!running); });
}

void FingerPage::FingerButton_Click() {
    if (m_client->running())
        return;
    services().setCancelOperation(false);
    services().startOperation(m_client->run(FingerQuery->text()));
}

QAbstractButton* FingerPage::defaultButton() const {
    return FingerButton;
}

void FingerPage::loadSettings() {
    loadFieldSetting(FingerQuery, QStringLiteral("FingerQuery"), QString());
}

void FingerPage::saveSettings() {
    saveFieldSetting(FingerQuery, QStringLiteral("FingerQuery"));
}

} // namespace velt
