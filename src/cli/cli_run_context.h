#pragma once

#include "core/run_context.h"

namespace velt {

class ProgressLine;

// The run context of the command line: status texts go to the progress line, and there is no
// pace unless the user asked for the window's (--pace).
class CliRunContext : public RunContext {
public:
    // The window's pause at every activity step.
    static constexpr double StepSeconds = 0.05;

    CliRunContext(ProgressLine& progress, bool paced) : m_progress(progress), m_paced(paced) {}

    QCoro::Task<> activityTick() override;
    QCoro::Task<> activityDone() override;
    void setStatus(const QString& text) override;
    bool cancelled() const override { return m_cancelled; }
    QCoro::Task<> waitSeconds(double seconds) override;
    bool paced() const override { return m_paced; }

    void cancel() { m_cancelled = true; }
    const QString& lastStatus() const { return m_lastStatus; }

private:
    ProgressLine& m_progress;
    bool m_paced;
    bool m_cancelled = false;
    QString m_lastStatus;
};

} // namespace velt
