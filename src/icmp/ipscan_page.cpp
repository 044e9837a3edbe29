#include "icmp/ipscan_page.h"

#include "core/app_info.h"
#include "core/run_context.h"
#include "core/text_services.h"
#include "icmp/awaited_lookups.h"
#include "icmp/reverse_walk.h"
#include "net/text_helpers.h"
#include "platform/dialogs.h"
#include "widgets/field_settings.h"
#include "widgets/form_widgets.h"
#include "widgets/page_services.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QTimer>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace velt {

IpScanPage::IpScanPage(PageServices& services, QGroupBox* frame, QObject* parent) : ToolPage(services, frame, parent) {
    IPSeriesFrame = ui::frame(frame, QStringLiteral("IPSeriesFrame"), QStringLiteral("IP Series"), {8, 18, 284, 70});
    ScanStartIPLabel = ui::label(IPSeriesFrame, QStringLiteral("ScanStartIPLabel"),
                                 QStringLiteral("Starting IP Address"), {8, 18, 120, 14});
    StartIP = ui::lineEdit(IPSeriesFrame, QStringLiteral("StartIP"), {8, 34, 112, 22},
                           QStringLiteral("Beginning IP Address"));
    Label3 = ui::label(IPSeriesFrame, QStringLiteral("Label3"), QStringLiteral("To"), {124, 38, 16, 14});
    ScanEndIPLabel = ui::label(IPSeriesFrame, QStringLiteral("ScanEndIPLabel"), QStringLiteral("Ending IP Address"),
                               {144, 18, 132, 14});
    FirstThree = ui::label(IPSeriesFrame, QStringLiteral("FirstThree"), {}, {144, 38, 86, 14},
                           QStringLiteral("Ending IP Address"));
    FirstThree->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    EndIP =
        ui::lineEdit(IPSeriesFrame, QStringLiteral("EndIP"), {232, 34, 42, 22}, QStringLiteral("Ending IP Address"));
    LoadIP = ui::button(frame, QStringLiteral("LoadIP"), QStringLiteral("DNS -->"), {300, 60, 100, 26},
                        QStringLiteral("Load The IP Address From The DNS Tab"));
    IPSCANLV = ui::resultList(frame, QStringLiteral("IPSCANLV"), {8, 96, 438, 156},
                              QStringLiteral("IP Scan Results, Double-Click To Copy Row Data To Windows Clipboard"));
    IPScanStart = ui::button(frame, QStringLiteral("IPScanStart"), QStringLiteral("Start"), {8, 256, 218, 26},
                             QStringLiteral("Start IP Scan Operation"), QStringLiteral("StartButton"));
    IPScanStop = ui::button(frame, QStringLiteral("IPScanStop"), QStringLiteral("Stop"), {228, 256, 218, 26},
                            QStringLiteral("Stop IP Scan Operation"), QStringLiteral("StopButton"));
    IPScanStop->setEnabled(false);

    connect(StartIP, &QLineEdit::textChanged, this, &IpScanPage::followStartAddress);
    StartIP->installEventFilter(this);
    EndIP->installEventFilter(this);
    connect(IPScanStart, &QPushButton::clicked, this, [this] { this->services().startOperation(runScan()); });
    connect(IPScanStop, &QPushButton::clicked, this, [this] { this->services().setCancelOperation(true); });
    connect(LoadIP, &QPushButton::clicked, this, [this] { this->services().startOperation(loadAddressFromHostBox()); });
}

void IpScanPage::followStartAddress() {
    const QStringList parts = StartIP->text().split(QLatin1Char('.'));
    if (parts.size() < 4) {
        EndIP->clear();
        FirstThree->setText(StartIP->text());
        return;
    }
    FirstThree->setText(parts[0].trimmed() + QLatin1Char('.') + parts[1].trimmed() + QLatin1Char('.') +
                        parts[2].trimmed() + QLatin1Char('.'));
    EndIP->setText(parts[3].trimmed());
}

bool IpScanPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::FocusOut)
        return ToolPage::eventFilter(watched, event);
    // Only the user moving on within the window checks a field: not another window taking over,
    // and not the window going away (its services may be half gone by then).
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return ToolPage::eventFilter(watched, event);
    if (watched == StartIP && !IsDottedQuad(StartIP->text())) {
        QTimer::singleShot(0, StartIP, [field = StartIP] { field->setFocus(); });
    } else if (watched == EndIP) {
        const double end = leadingNumber(EndIP->text());
        if (end < 0 || end > 255) {
            services().SetStatus(QStringLiteral("Invalid IP Address Segment (0 to 255): ") +
                                 TextBeforeLast(FirstThree->text(), QStringLiteral(".")) + QLatin1Char('.') +
                                 EndIP->text());
            QTimer::singleShot(0, EndIP, [field = EndIP] { field->setFocus(); });
        }
    }
    return ToolPage::eventFilter(watched, event);
}

QCoro::Task<> IpScanPage::runScan() {
    PageServices& page = services();
    page.setCancelOperation(false);
    IPSCANLV->clear();
    const auto refuse = [&page](const QString& text, QLineEdit* field) {
        page.SetStatus(text);
        field->setFocus();
    };
    if (StartIP->text().trimmed().isEmpty()) {
        refuse(QStringLiteral("The Starting IP Address Field cannot be blank!"), StartIP);
        co_return;
    }
    if (EndIP->text().trimmed().isEmpty()) {
        refuse(QStringLiteral("The Ending IP Address Field cannot be blank!"), EndIP);
        co_return;
    }
    if (!IsDottedQuad(StartIP->text())) {
        refuse(QStringLiteral("Invalid IP Address - Retry"), StartIP);
        co_return;
    }
    const double end = leadingNumber(EndIP->text());
    if (end < 0 || end > 255) {
        refuse(QStringLiteral("Invalid IP Address Segment Found (0 To 255 Valid)"), EndIP);
        co_return;
    }

    IPScanStart->setEnabled(false);
    IPScanStop->setEnabled(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString prefix = TextBeforeLast(StartIP->text(), QStringLiteral("."));
    const int first = int(leadingNumber(TextAfterLast(StartIP->text(), QStringLiteral("."))));
    const int last = int(end);

    ReverseWalk walk;
    QTreeWidgetItem* row = nullptr;
    walk.onAddress = [this, &row](const QString& address) {
        row = new QTreeWidgetItem(IPSCANLV, {address});
    };
    walk.onName = [&row](const QString&, const QString& name) {
        if (row)
            row->setText(1, name);
    };
    RunContext& context = page.runContext();
    co_await walk.run(context, prefix, first, last);

    co_await context.activityDone();
    IPScanStart->setEnabled(true);
    IPScanStop->setEnabled(false);
    QApplication::restoreOverrideCursor();
    context.setStatus(QStringLiteral("Finished Scanning"));
}

QCoro::Task<> IpScanPage::loadAddressFromHostBox() {
    const QString host = services().hostBox()->currentText().trimmed();
    if (host.isEmpty()) {
        dialogs().message(ProductName,
                          QStringLiteral("There Is No Hostname To Load From The Hostname Box.  Please Type In An IP "
                                         "Address To Begin With"),
                          Dialogs::Icon::Warning);
        co_return;
    }
    RunContext& context = services().runContext();
    const QString address = co_await icmp_lookups::addressOf(context, host);
    StartIP->setText(address);
    co_await context.activityDone();
}

QAbstractButton* IpScanPage::defaultButton() const {
    return IPScanStart;
}

void IpScanPage::loadSettings() {
    loadFieldSetting(StartIP, QStringLiteral("StartIP"), QString());
    loadFieldSetting(EndIP, QStringLiteral("EndIP"), QString());
}

void IpScanPage::saveSettings() {
    saveFieldSetting(StartIP, QStringLiteral("StartIP"));
    saveFieldSetting(EndIP, QStringLiteral("EndIP"));
}

} // namespace velt
