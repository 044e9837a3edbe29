#include "portscan/portscan_page.h"

#include "settings/settings_values.h"
#include "widgets/field_settings.h"
#include "widgets/form_widgets.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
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
    ui::label(frame, QStringLiteral("ScanPortsLabel"), QStringLiteral("Scan Port Numbers "), {10, 66, 110, 14});
    ScanBeginPort = ui::lineEdit(frame, QStringLiteral("ScanBeginPort"), {118, 62, 56, 22},
                                 QStringLiteral("Beginning Port Number To Scan"), QStringLiteral("1"));
    ui::label(frame, QStringLiteral("ScanToLabel"), QStringLiteral("To"), {180, 66, 16, 14});
    ScanEndPort = ui::lineEdit(frame, QStringLiteral("ScanEndPort"), {198, 62, 56, 22},
                               QStringLiteral("Ending Port Number To Scan"), QStringLiteral("65530"));
    ui::label(frame, QStringLiteral("PScanMSLabel"), QStringLiteral("Timeout (ms)"), {270, 66, 76, 14});
    PScanMS =
        ui::lineEdit(frame, QStringLiteral("PScanMS"), {346, 62, 56, 22},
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
