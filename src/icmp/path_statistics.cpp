#include "icmp/path_statistics.h"

#include <algorithm>
#include <cmath>

namespace velt {

void PathStatistics::addCycle(const QList<PathProbe>& cycle) {
    ++m_cycles;
    // Nearest hop first, so the end of the path is known before the probes beyond it come up.
    QList<PathProbe> probes = cycle;
    std::stable_sort(probes.begin(), probes.end(),
                     [](const PathProbe& a, const PathProbe& b) { return a.ttl < b.ttl; });
    for (const PathProbe& probe : probes) {
        if (probe.ttl < 1)
            continue;
        // Probes past the end of the path (the first cycle sends to every time-to-live) say
        // nothing about a hop of it.
        if (m_finalTtl && probe.ttl > *m_finalTtl)
            continue;
        while (m_tallies.size() < probe.ttl) {
            Tally tally;
            tally.hop.ttl = int(m_tallies.size()) + 1;
            m_tallies.append(tally);
        }
        Tally& tally = m_tallies[probe.ttl - 1];
        PathHop& hop = tally.hop;
        ++hop.sent;
        m_farthestSent = std::max(m_farthestSent, probe.ttl);
        if (!probe.answered)
            continue;
        m_farthestAnswer = std::max(m_farthestAnswer, probe.ttl);
        if (!probe.address.isEmpty() && !hop.addresses.contains(probe.address))
            hop.addresses.append(probe.address);
        const double ms = probe.micros / 1000.0;
        ++hop.received;
        hop.lastMs = ms;
        hop.bestMs = hop.received == 1 ? ms : std::min(hop.bestMs, ms);
        hop.worstMs = hop.received == 1 ? ms : std::max(hop.worstMs, ms);
        const double delta = ms - tally.mean;
        tally.mean += delta / hop.received;
        tally.squares += delta * (ms - tally.mean);
        hop.avgMs = tally.mean;
        hop.stdevMs = hop.received > 1 ? std::sqrt(tally.squares / (hop.received - 1)) : 0.0;
        if (probe.final && (!m_finalTtl || probe.ttl < *m_finalTtl))
            m_finalTtl = probe.ttl;
    }
}

QList<PathHop> PathStatistics::hops() const {
    const int last = m_finalTtl ? *m_finalTtl : std::min(m_farthestAnswer + 1, m_farthestSent);
    QList<PathHop> shown;
    for (int i = 0; i < last && i < m_tallies.size(); ++i)
        shown.append(m_tallies.at(i).hop);
    return shown;
}

} // namespace velt
