#include "icmp/traceroute_page.h"

#include "core/app_info.h"
#include "core/run_context.h"
#include "icmp/awaited_lookups.h"
#include "icmp/echo.h"
#include "icmp/trace_route.h"
#include "net/sockets.h"
#include "platform/dialogs.h"
#include "settings/settings_values.h"
#include "widgets/combo_lists.h"
#include "widgets/form_widgets.h"
#include "widgets/page_services.h"

#include <QComboBox>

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

    connect(TRStartButton, &QPushButton::clicked, this, [this] { this->services().startOperation(runTrace()); });
    connect(TRStopButton, &QPushButton::clicked, this, [this] { this->services().setCancelOperation(true); });
}

QCoro::Task<> TraceroutePage::runTrace() {
    PageServices& page = services();
    QComboBox* host = page.hostBox();
    if (page.HostMissing(host->currentText()))
        co_return;
    rememberComboEntry(host);
    RunContext& context = page.runContext();
    const QString address = co_await icmp_lookups::addressOf(context, host->currentText());
    const QString name = co_await icmp_lookups::nameOf(context, address);
    TRLV->clear();
    if (!StartSockets()) {
        dialogs().message(ProductName, QStringLiteral("Windows Sockets is not responding.  Network Error"),
                          Dialogs::Icon::Error);
        co_await context.activityDone();
        co_return;
    }
    co_await context.activityTick();

    TRStartButton->setEnabled(false);
    TRStopButton->setEnabled(true);
    page.setCancelOperation(false);
    TraceRoute route;
    route.resolveHosts = ResolveHosts->isChecked();
    int rows = 0;
    route.onRow = [this, &rows](const TraceRow& row) {
        auto* item = new QTreeWidgetItem(TRLV, {row.step, row.address, row.ms, row.hostname});
        if (row.icon > 0)
            item->setIcon(0, services().lvImages().value(row.icon - 1));
        TRLV->scrollToItem(item);
        ++rows;
    };
    const int status = co_await route.run(context, address, name, QStringLiteral("TR"));
    if (status == EchoStatus::GeneralFailure && rows == 0 && !route.openFailure().isEmpty())
        dialogs().message(ProductName, route.openFailure(), Dialogs::Icon::Error);
    // Reaching the target stops the trace the way the Stop button does.
    if (route.reachedTarget())
        page.setCancelOperation(true);
    EndSockets();

    TRStartButton->setEnabled(true);
    TRStopButton->setEnabled(false);
    co_await context.activityDone();
    context.setStatus(QStringLiteral("Traceroute Complete"));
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
