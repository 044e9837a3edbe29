#include "portscan/portscan_page.h"

#include "core/run_context.h"
#include "core/text_services.h"
#include "core/wait.h"
#include "portscan/port_scanner.h"
#include "settings/settings_values.h"
#include "widgets/field_settings.h"
#include "widgets/form_widgets.h"
#include "widgets/page_services.h"

#include <QBrush>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace velt {

PortScanPage::PortScanPage(PageServices& services, QGroupBox* frame, QObject* parent)
    : ToolPage(services, frame, parent) {
    ScanLocalPorts = ui::optionButton(frame, QStringLiteral("ScanLocalPorts"), QStringLiteral("Local"),
                                      {10, 18, 80, 18}, QStringLiteral("Select Local Machine Scan"));
    ScanRemotePorts = ui::optionButton(frame, QStringLiteral("ScanRemotePorts"), QStringLiteral("Remote"),
                                       {10, 38, 80, 18}, QStringLiteral("Select Remote Scan"));
    ScanLocalPorts->setChecked(true);
    PortScanIP = ui::lineEdit(frame, QStringLiteral("PortScanIP"), {92, 36, 196, 22},
                              QStringLiteral("The Remote IP Address To Scan"));
    PortScanIP->setEnabled(false);
    // The row of port fields: each caption as wide as it draws with the default font, the fields
    // after it moved along by what the captions needed (the row still ends well inside the page).
    ui::label(frame, QStringLiteral("ScanPortsLabel"), QStringLiteral("Scan Port Numbers "), {10, 66, 116, 14});
    ScanBeginPort = ui::lineEdit(frame, QStringLiteral("ScanBeginPort"), {128, 62, 56, 22},
                                 QStringLiteral("Beginning Port Number To Scan"), QStringLiteral("1"));
    ui::label(frame, QStringLiteral("ScanToLabel"), QStringLiteral("To"), {190, 66, 16, 14});
    ScanEndPort = ui::lineEdit(frame, QStringLiteral("ScanEndPort"), {208, 62, 56, 22},
                               QStringLiteral("Ending Port Number To Scan"), QStringLiteral("65530"));
    ui::label(frame, QStringLiteral("PScanMSLabel"), QStringLiteral("Timeout (ms)"), {276, 66, 80, 14});
    PScanMS =
        ui::lineEdit(frame, QStringLiteral("PScanMS"), {358, 62, 56, 22},
                     QStringLiteral("Time To Check Each Port in Milliseconds (500 Default)"), QStringLiteral("500"));
    PORTSCANLV =
        ui::resultList(frame, QStringLiteral("PORTSCANLV"), {8, 90, 438, 138},
                       QStringLiteral("Port Scan Results, Double-Click To Copy Row Data To Windows Clipboard"));
    PScanPB = ui::progressBar(frame, QStringLiteral("PScanPB"), {8, 232, 438, 16}, QStringLiteral("WT"));
    ScanPortsButton = ui::button(frame, QStringLiteral("ScanPortsButton"), QStringLiteral("Start"), {8, 256, 218, 26},
                                 QStringLiteral("Start Port Scan Operation"), QStringLiteral("StartButton"));
    ScanPortsStopButton =
        ui::button(frame, QStringLiteral("ScanPortsStopButton"), QStringLiteral("Stop"), {228, 256, 218, 26},
                   QStringLiteral("Stop Port Scan Operation"), QStringLiteral("StopButton"));
    ScanPortsStopButton->setEnabled(false);

    // Only a remote scan needs a host, whether the choice comes from a click or from the settings.
    connect(ScanRemotePorts, &QRadioButton::toggled, PortScanIP, &QWidget::setEnabled);

    m_scanner = new PortScanner(this);
    connect(m_scanner, &PortScanner::portScanned, this, &PortScanPage::addRow);
    connect(ScanPortsButton, &QPushButton::clicked, this, &PortScanPage::ScanPortsButton_Click);
    connect(ScanPortsStopButton, &QPushButton::clicked, this, &PortScanPage::ScanPortsStopButton_Click);
}

namespace {

const QColor Black(0, 0, 0);
const QColor Red(255, 0, 0); // 255 in the 0x00BBGGRR form

// A port number as typed: a whole number from 1 to 65535 (surrounding blanks allowed).
bool portValue(const QString& text, int* port) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < 1 || value > 65535)
        return false;
    *port = value;
    return true;
}

} // namespace

void PortScanPage::setInputsEnabled(bool enabled) {
    ScanBeginPort->setEnabled(enabled);
    ScanEndPort->setEnabled(enabled);
    // The host box belongs to remote scans only, however the scan ends.
    PortScanIP->setEnabled(enabled && ScanRemotePorts->isChecked());
    PScanMS->setEnabled(enabled);
    ScanPortsButton->setEnabled(enabled);
    ScanLocalPorts->setEnabled(enabled);
    ScanRemotePorts->setEnabled(enabled);
}

void PortScanPage::backToIdle() {
    ScanPortsStopButton->setEnabled(false);
    setInputsEnabled(true);
}

bool PortScanPage::inputsValid() {
    auto fault = [this](QLineEdit* field, const QString& text) {
        backToIdle();
        services().SetStatus(text);
        field->setFocus();
        return false;
    };
    int begin = 0;
    int end = 0;
    if (!portValue(ScanBeginPort->text(), &begin))
        return fault(ScanBeginPort, QStringLiteral("Beginning Port Must Be A Number From 1 To 65535!"));
    if (!portValue(ScanEndPort->text(), &end))
        return fault(ScanEndPort, QStringLiteral("Ending Port Must Be A Number From 1 To 65535!"));
    bool ok = false;
    const qint64 timeout = PScanMS->text().trimmed().toLongLong(&ok);
    if (!ok || timeout < 1 || timeout > 3600000)
        return fault(PScanMS, QStringLiteral("Timeout Must Be A Number Of Milliseconds From 1 To 3600000!"));
    if (ScanRemotePorts->isChecked() && isBlankHost(PortScanIP->text())) {
        backToIdle();
        services().HostMissing(PortScanIP->text());
        PortScanIP->setFocus();
        return false;
    }
    m_timeoutMs = static_cast<int>(timeout);
    m_endPort = end;
    return true;
}

void PortScanPage::ScanPortsButton_Click() {
    services().setCancelOperation(false);
    PORTSCANLV->clear();
    services().setCurrentTool(QStringLiteral("Port Scanner"));
    ScanBeginPort->setEnabled(false);
    ScanEndPort->setEnabled(false);
    PortScanIP->setEnabled(false);
    PScanMS->setEnabled(false);
    ScanPortsButton->setEnabled(false);
    ScanLocalPorts->setEnabled(false);
    ScanRemotePorts->setEnabled(false);
    ScanPortsStopButton->setEnabled(true);
    ScanPortsStopButton->setFocus();
    if (PScanMS->text().trimmed().isEmpty())
        PScanMS->setText(QStringLiteral("500"));
    if (!inputsValid())
        return;
    const int begin = ScanBeginPort->text().trimmed().toInt();
    PScanPB->setMinimum(1);
    PScanPB->setValue(1);
    PScanPB->setMaximum(std::max(1, m_endPort - begin + 1));
    m_scanPortNumber = begin;
    services().startOperation(scanPorts());
}

QCoro::Task<> PortScanPage::scanPorts() {
    QPointer<PortScanPage> self(this);
    RunContext& context = services().runContext();
    if (context.cancelled()) {
        co_await context.activityDone();
        co_return;
    }
    PortScanRequest request;
    request.local = ScanLocalPorts->isChecked();
    request.host = PortScanIP->text();
    request.beginPort = m_scanPortNumber;
    request.endPort = m_endPort;
    request.timeoutMs = m_timeoutMs;
    const PortScanner::Outcome outcome = co_await m_scanner->scan(context, request);
    if (!self || outcome == PortScanner::Outcome::Superseded)
        co_return; // a newer scan owns the page now
    if (outcome == PortScanner::Outcome::NothingToScan)
        co_return; // the page stays in its scanning state until Stop
    if (outcome == PortScanner::Outcome::HostNotFound) {
        // Without an address there is nothing to try: one clear message instead of a range of
        // "Closed" rows for a host that does not exist.
        backToIdle();
        services().SetStatus(QStringLiteral("Could Not Resolve Host: ") + request.host.trimmed());
        PortScanIP->setFocus();
        co_await context.activityDone();
        co_return;
    }
    ScanPortsStopButton->setEnabled(false);
    ScanPortsButton->setEnabled(true);
    services().SetStatus(portScanSummary(m_scanner->portsScanned(), m_scanner->portsOpen()));
    setInputsEnabled(true);
    PScanPB->setValue(PScanPB->maximum());
    co_await context.activityDone();
}

void PortScanPage::addRow(const PortScanRow& row) {
    auto* item = new QTreeWidgetItem(PORTSCANLV);
    item->setText(0, QString::number(row.port));
    item->setText(1, row.status);
    item->setText(2, row.service);
    item->setText(3, row.response);
    const QColor sub = row.open ? Red : Black;
    item->setForeground(0, QBrush(Black));
    for (int column = 1; column <= 3; ++column)
        item->setForeground(column, QBrush(sub));
    PORTSCANLV->scrollToItem(item);
    const int scanned = m_scanner->portsScanned();
    if (PScanPB->maximum() > scanned)
        PScanPB->setValue(scanned);
    PScanPB->setToolTip(QStringLiteral("%1 Ports of %2 Scanned...").arg(scanned).arg(PScanPB->maximum()));
}

void PortScanPage::ScanPortsStopButton_Click() {
    services().setCancelOperation(true);
    m_scanner->stop();
    ScanPortsStopButton->setEnabled(false);
    ScanPortsButton->setEnabled(true);
    services().SetStatus(portScanSummary(m_scanner->portsScanned(), m_scanner->portsOpen()));
    setInputsEnabled(true);
    PScanPB->setValue(PScanPB->maximum());
    services().startOperation(finishStop());
}

QCoro::Task<> PortScanPage::finishStop() {
    QPointer<PortScanPage> self(this);
    RunContext& context = services().runContext();
    co_await context.waitSeconds(0.5);
    if (!self)
        co_return;
    co_await context.activityDone();
}

void PortScanPage::stop() {
    m_scanner->stop();
}

QAbstractButton* PortScanPage::defaultButton() const {
    return ScanPortsButton;
}

void PortScanPage::loadSettings() {
    loadFieldSetting(ScanBeginPort, QStringLiteral("ScanBeginPort"), QStringLiteral("1"));
    loadFieldSetting(ScanEndPort, QStringLiteral("ScanEndPort"), QStringLiteral("65530"));
    loadFieldSetting(PortScanIP, QStringLiteral("PortScanIP"), QString());
    // The two scan kinds are one group of option buttons: Remote wins when both read true, and
    // Local stands when neither does, so that a scan kind is always chosen.
    const bool local = settingBool(LoadSettingValue(QStringLiteral("ScanLocalPorts"), settingText(true)), true);
    const bool remote = settingBool(LoadSettingValue(QStringLiteral("ScanRemotePorts"), settingText(false)), false);
    ScanLocalPorts->setChecked(local || !remote);
    ScanRemotePorts->setChecked(remote);
    loadFieldSetting(PScanMS, QStringLiteral("PScanMS"), QStringLiteral("500"));
}

void PortScanPage::saveSettings() {
    saveFieldSetting(ScanBeginPort, QStringLiteral("ScanBeginPort"));
    saveFieldSetting(ScanEndPort, QStringLiteral("ScanEndPort"));
    saveFieldSetting(PortScanIP, QStringLiteral("PortScanIP"));
    SaveSettingValue(QStringLiteral("ScanLocalPorts"), settingText(ScanLocalPorts->isChecked()));
    SaveSettingValue(QStringLiteral("ScanRemotePorts"), settingText(ScanRemotePorts->isChecked()));
    saveFieldSetting(PScanMS, QStringLiteral("PScanMS"));
}

} // namespace velt
