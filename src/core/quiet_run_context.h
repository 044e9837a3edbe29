#pragma once

#include "core/run_context.h"

#include <QStringList>

namespace velt {

// A run context without pace: no lights, no pauses between steps. It keeps the status texts and
// counts the steps, so tests can check what an engine said, and the command line can print it.
class QuietRunContext : public RunContext {
public:
    QCoro::Task<> activityTick() override;
    QCoro::Task<> activityDone() override;
    void setStatus(const QString& text) override;
    bool cancelled() const override { return m_cancelled; }
    QCoro::Task<> waitSeconds(double seconds) override;
    bool paced() const override { return false; }

    void cancel() { m_cancelled = true; }
    void reset();

    QStringList statuses;    // every text in the order said
    int ticks = 0;           // activity steps taken
    int dones = 0;           // activity ends (should end at 1 per run)
    bool waitForReal = true; // false: waitSeconds only yields once (for fast tests)

private:
    bool m_cancelled = false;
};

} // namespace velt
