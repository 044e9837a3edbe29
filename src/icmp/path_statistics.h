#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velt {

// What one probe of a cycle brought back.
struct PathProbe {
    int ttl = 0;
    bool answered = false;
    QString address;    // who answered (either family); empty when nothing did
    qint64 micros = 0;  // round trip
    bool final = false; // the target answered, or a router said it is unreachable: no hop lies beyond
};

// The figures of one hop over the cycles so far, as mtr's report shows them.
struct PathHop {
    int ttl = 0;
    QStringList addresses; // every address that answered for this hop, in the order first heard
    int sent = 0;
    int received = 0;
    std::optional<double> lastMs; // the latest answer's round trip
    double avgMs = 0;
    double bestMs = 0;
    double worstMs = 0;
    double stdevMs = 0; // sample standard deviation, 0 below two answers

    double lossPercent() const { return sent > 0 ? 100.0 * (sent - received) / sent : 0.0; }
};

// Adds up the cycles of a path trace hop by hop. The hops shown end at the first that ever said
// the path ends there (the target's answer, or an unreachable); while none has, at the hop after
// the farthest that answered, so a silent stretch shows once and not up to the last time-to-live.
class PathStatistics {
public:
    // One finished cycle: one probe per time-to-live, in any order.
    void addCycle(const QList<PathProbe>& probes);

    int cycles() const { return m_cycles; }
    // The hop where the path ends, once one said so.
    std::optional<int> finalTtl() const { return m_finalTtl; }
    QList<PathHop> hops() const;

private:
    struct Tally {
        PathHop hop;
        double mean = 0;
        double squares = 0; // sum of squared deviations from the mean (Welford)
    };
    QList<Tally> m_tallies; // index: time-to-live - 1
    std::optional<int> m_finalTtl;
    int m_farthestAnswer = 0;
    int m_farthestSent = 0;
    int m_cycles = 0;
};

} // namespace velt
