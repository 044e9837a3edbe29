#pragma once

#include "icmp/path_statistics.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace velt {

// The path statistics of `traceroute --cycles` as mtr's report lays them out: one line per hop with
// its host, Loss%, Sent and the round trips Last, Avg, Best, Worst and StDev in milliseconds; a
// hop that answered from several addresses lists the others on lines of their own below it. The
// same figures as typed rows for the script formats, and as one JSON object per cycle for --watch.
class PathTable {
public:
    // Which names go with the addresses; none with `numeric`.
    PathTable(QHash<QString, QString> names, bool numeric) : m_names(std::move(names)), m_numeric(numeric) {}

    // The caption line and every hop's lines.
    QStringList textLines(const QList<PathHop>& hops) const;
    // Only the lines of the hops (for a pipe, where --watch prints nothing but rows).
    QStringList rowLines(const QList<PathHop>& hops) const;

    // The captions of the script formats, and one hop's typed values under them. Several
    // addresses (and names) of a hop are one text, separated by blanks; missing values are null.
    static QStringList captions();
    QVariantList typedRow(const PathHop& hop) const;
    // {"cycle":N,"hops":[...]} with one object per hop, keyed as the rows are; one line.
    QByteArray cycleJson(int cycle, const QList<PathHop>& hops) const;

    // Milliseconds with three decimals below 10 ms, one from there on.
    static QString milliseconds(double ms);

private:
    QString host(const QString& address) const;
    int hostWidth(const QList<PathHop>& hops) const;

    QHash<QString, QString> m_names;
    bool m_numeric;
};

} // namespace velt
