#include "icmp/traceroute_page.h"

#include "settings/settings_values.h"
#include "widgets/form_widgets.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTreeWidget>

namespace velt {

TraceroutePage::TraceroutePage(PageServices& services, QGroupBox* frame, QObject* parent)
    : ToolPage(services, frame, parent) {
    ResolveHosts = ui::checkBox(frame, QStringLiteral("ResolveHosts"),
                                QStringLiteral("Attempt To Resolve Hostnames From IP Addresses"), {10, 62, 330, 20},
                                QStringLiteral("Attempt To Resolve The Hostnames Found In The Traceroute"));
    TRLV = ui::resultList(frame, QStringLiteral("TRLV"), {8, 88, 438, 164},
                          QStringLiteral("Traceroute Results, Double-Click To Copy Row Data To Windows Clipboard"));
    TRStartButton = ui::button(frame, QStringLiteral("TRStartButton"), QStringLiteral("Start"), {8, 256, 218, 26},
                               QStringLiteral("Start The Traceroute Operation"), QStringLiteral("StartButton"));
    TRStopButton = ui::button(frame, QStringLiteral("TRStopButton"), QStringLiteral("Stop"), {228, 256, 218, 26},
                              QStringLiteral("Stop The Traceroute Operation"), QStringLiteral("StopButton"));
    TRStopButton->setEnabled(false);
}

QAbstractButton* TraceroutePage::defaultButton() const {
    return TRStartButton;
}

void TraceroutePage::loadSettings() {
    ResolveHosts->setChecked(settingChecked(LoadSettingValue(QStringLiteral("ResolveHosts"), QStringLiteral("0"))));
}

void TraceroutePage::saveSettings() {
    SaveSettingValue(QStringLiteral("ResolveHosts"),
                     ResolveHosts->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace velt
