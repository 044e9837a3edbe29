#include "icmp/ipscan_page.h"

#include "widgets/field_settings.h"
#include "widgets/form_widgets.h"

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
