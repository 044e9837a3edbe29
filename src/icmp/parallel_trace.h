#pragma once

#include "icmp/trace_route.h"

#include <QCoroTask>
#include <QString>

#include <functional>

namespace velt {

class RunContext;

// The fast trace of the command line: one echo request for every time-to-live of the range sent at
// once, each on its own socket, and the hops handed on in time-to-live order as soon as they and
// every hop before them are known, up to the first hop that is the target. The rows are those of
// the window's trace; a whole trace costs about one round trip, or one timeout when a hop is
// silent, instead of the sum of them.
class ParallelTrace {
public:
    int firstTtl = 2;
    int lastTtl = 255;
    int timeoutMs = 2700;
    bool resolveHosts = false;

    std::function<void(const TraceRow&)> onRow;

    // As TraceRoute::run: the status of the last listed reply, -1 for a text that is not an
    // address, 11050 when no ICMP socket could be opened (no rows; openFailure() says why).
    QCoro::Task<int> run(RunContext& context, QString address, QString targetName, QString payload);

    bool reachedTarget() const { return m_reached; }
    // Why no ICMP socket could be opened (after a run that gave 11050 without rows).
    QString openFailure() const { return m_openFailure; }

private:
    bool m_reached = false;
    QString m_openFailure;
};

} // namespace velt
