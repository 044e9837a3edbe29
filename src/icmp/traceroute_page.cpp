#include "icmp/traceroute_page.h"

#include "shell/main_window.h"
#include "widgets/form_widgets.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTreeWidget>

namespace velt {

TraceroutePage::TraceroutePage(VeltNTForm* form, QGroupBox* frame) : QObject(form) {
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

} // namespace velt
