#pragma once

#include "icmp/path_statistics.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>

namespace velt {

class RunContext;

// The cycles of a path trace, as mtr sends them: in each cycle one echo request to every hop, all
// sent together (each on its own socket), so a cycle lasts about the farthest hop's round trip, or
// the wait when a hop stays silent. The first cycle tries every time-to-live up to the last; once a
// cycle found where the path ends (the target answered, or a router said it is unreachable), the
// later ones stop there. Between two cycles the interval passes.
class PathCycles {
public:
    static constexpr int Endless = 0;

    int lastTtl = 30;
    int waitMs = 5000;     // how long each probe waits for its answer
    int intervalMs = 1000; // from the end of one cycle to the start of the next
    int cycles = Endless;
    QString payload;

    // Every finished cycle, numbered from 1. A cycle that a stop cut short is not handed on: its
    // unanswered probes would count as losses that never happened.
    std::function<void(int cycle, const QList<PathProbe>& probes)> onCycle;

    // False when no ICMP socket could be opened (openFailure() says why) or the address is neither a
    // dotted quad nor an IPv6 literal. A stop of the run context ends the cycles.
    QCoro::Task<bool> run(RunContext& context, QString address);

    QString openFailure() const { return m_openFailure; }

private:
    QString m_openFailure;
};

} // namespace velt
