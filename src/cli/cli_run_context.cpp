#include "cli/cli_run_context.h"

#include "cli/progress_line.h"
#include "core/wait.h"

namespace velt {

QCoro::Task<> CliRunContext::activityTick() {
    // With the window's pace each step takes the window's 0.05 seconds (its lights' blink); without
    // it the engine goes straight on.
    if (m_paced)
        co_await WaitSeconds(StepSeconds);
    co_return;
}

QCoro::Task<> CliRunContext::activityDone() {
    m_progress.clear();
    co_return;
}

void CliRunContext::setStatus(const QString& text) {
    m_lastStatus = text;
    m_progress.show(text);
}

QCoro::Task<> CliRunContext::waitSeconds(double seconds) {
    co_await WaitSeconds(seconds);
}

} // namespace velt
