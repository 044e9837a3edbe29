#include "portscan/port_list.h"

#include <algorithm>

namespace velt {

namespace {

constexpr int LowestPort = 1;
constexpr int HighestPort = 65535;

std::optional<int> port(const QString& text, int whenEmpty) {
    if (text.isEmpty())
        return whenEmpty;
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < LowestPort || value > HighestPort || text.startsWith(u'+'))
        return std::nullopt;
    return value;
}

} // namespace

std::optional<QList<PortRun>> parsePortList(const QString& text) {
    QList<PortRun> runs;
    for (const QString& raw : text.split(u',')) {
        const QString item = raw.trimmed();
        if (item.isEmpty())
            return std::nullopt;
        const qsizetype dash = item.indexOf(u'-');
        std::optional<int> first, last;
        if (dash < 0) {
            first = last = port(item, -1);
        } else {
            first = port(item.left(dash), LowestPort);
            last = port(item.mid(dash + 1), HighestPort);
        }
        if (!first || !last || *first < 0 || *first > *last)
            return std::nullopt;
        runs.append({*first, *last});
    }
    std::sort(runs.begin(), runs.end(), [](const PortRun& a, const PortRun& b) { return a.first < b.first; });
    QList<PortRun> merged;
    for (const PortRun& run : runs) {
        if (!merged.isEmpty() && run.first <= merged.last().last + 1)
            merged.last().last = std::max(merged.last().last, run.last);
        else
            merged.append(run);
    }
    return merged;
}

int portCount(const QList<PortRun>& runs) {
    int count = 0;
    for (const PortRun& run : runs)
        count += run.last - run.first + 1;
    return count;
}

} // namespace velt
