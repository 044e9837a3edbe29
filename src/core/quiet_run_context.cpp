#include "core/quiet_run_context.h"

#include "core/wait.h"

#include <QCoroTimer>

namespace velt {

QCoro::Task<> QuietRunContext::activityTick() {
    ++ticks;
    co_return;
}

QCoro::Task<> QuietRunContext::activityDone() {
    ++dones;
    co_return;
}

void QuietRunContext::setStatus(const QString& text) {
    statuses.append(text);
}

QCoro::Task<> QuietRunContext::waitSeconds(double seconds) {
    co_await WaitSeconds(waitForReal ? seconds : 0.0);
}

void QuietRunContext::reset() {
    statuses.clear();
    ticks = 0;
    dones = 0;
    m_cancelled = false;
}

} // namespace velt
