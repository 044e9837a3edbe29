#pragma once

#include <QCoroTask>
#include <QString>

namespace velt {

// What a tool engine needs of whoever runs it: the window (lights, locked toolbar, status line, at
// the window's pace) or a terminal and the tests (no pace at all). Engines talk to nothing else,
// so they never include a widget header.
class RunContext {
public:
    virtual ~RunContext() = default;

    // One busy step of the running tool. The window locks its toolbar, pauses briefly while the
    // event loop runs on and swaps its lights; a quiet context returns at once.
    virtual QCoro::Task<> activityTick() = 0;
    // The end of the run, exactly once, whether it succeeded, failed or was stopped.
    virtual QCoro::Task<> activityDone() = 0;
    // A progress or outcome text for the status line.
    virtual void setStatus(const QString& text) = 0;
    // True once the user (or a closing window) asked the run to stop; loops test it before each step.
    virtual bool cancelled() const = 0;
    // A wait the user chose (the ping delay and the like) that keeps the event loop serving.
    virtual QCoro::Task<> waitSeconds(double seconds) = 0;
    // False where steps must not be slowed to a human pace (command line, benchmarks).
    virtual bool paced() const { return true; }
    // A pause that belongs to the window's pace (a status left up to be read before the next step):
    // the whole wait when paced, one turn of the event loop otherwise.
    QCoro::Task<> pacePause(double seconds) { co_await waitSeconds(paced() ? seconds : 0.0); }
};

} // namespace velt
