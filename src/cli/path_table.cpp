#include "cli/path_table.h"

#include "cli/output_format.h"
#include "cli/visible_text.h"

#include <algorithm>
#include <cmath>

namespace velt {

namespace {
constexpr int MinHostWidth = 30;
// What mtr shows for a hop that never answered.
const QString SilentHost = QStringLiteral("???");
} // namespace

QString PathTable::milliseconds(double ms) {
    return QString::number(ms, 'f', ms < 10.0 ? 3 : 1);
}

QString PathTable::host(const QString& address) const {
    const QString name = m_numeric ? QString() : m_names.value(address);
    return name.isEmpty() || name == address ? address : QStringLiteral("%1 (%2)").arg(name, address);
}

int PathTable::hostWidth(const QList<PathHop>& hops) const {
    int width = MinHostWidth;
    for (const PathHop& hop : hops) {
        for (const QString& address : hop.addresses)
            width = std::max(width, int(host(address).size()));
    }
    return width;
}

QStringList PathTable::textLines(const QList<PathHop>& hops) const {
    const int width = hostWidth(hops);
    QStringList lines{QStringLiteral("     %1 %2 %3 %4 %5 %6 %7 %8")
                          .arg(QStringLiteral("Host"), -width)
                          .arg(QStringLiteral("Loss%"), 6)
                          .arg(QStringLiteral("Sent"), 5)
                          .arg(QStringLiteral("Last"), 7)
                          .arg(QStringLiteral("Avg"), 7)
                          .arg(QStringLiteral("Best"), 7)
                          .arg(QStringLiteral("Worst"), 7)
                          .arg(QStringLiteral("StDev"), 7)};
    lines += rowLines(hops);
    return lines;
}

QStringList PathTable::rowLines(const QList<PathHop>& hops) const {
    const int width = hostWidth(hops);
    QStringList lines;
    for (const PathHop& hop : hops) {
        const QString first = hop.addresses.isEmpty() ? SilentHost : host(hop.addresses.constFirst());
        QString line = QStringLiteral("%1. %2 %3 %4")
                           .arg(hop.ttl, 3)
                           .arg(first, -width)
                           .arg(QString::number(hop.lossPercent(), 'f', 1) + u'%', 6)
                           .arg(hop.sent, 5);
        if (hop.received > 0)
            line += QStringLiteral(" %1 %2 %3 %4 %5")
                        .arg(milliseconds(hop.lastMs.value_or(0)), 7)
                        .arg(milliseconds(hop.avgMs), 7)
                        .arg(milliseconds(hop.bestMs), 7)
                        .arg(milliseconds(hop.worstMs), 7)
                        .arg(milliseconds(hop.stdevMs), 7);
        lines.append(line);
        for (qsizetype i = 1; i < hop.addresses.size(); ++i)
            lines.append(QStringLiteral("     |-- %1").arg(host(hop.addresses.at(i))));
    }
    return lines;
}

QStringList PathTable::captions() {
    return {QStringLiteral("Hop"),     QStringLiteral("Address"),  QStringLiteral("Name"),    QStringLiteral("Loss%"),
            QStringLiteral("Sent"),    QStringLiteral("Received"), QStringLiteral("Last ms"), QStringLiteral("Avg ms"),
            QStringLiteral("Best ms"), QStringLiteral("Worst ms"), QStringLiteral("StDev ms")};
}

QVariantList PathTable::typedRow(const PathHop& hop) const {
    QStringList names;
    if (!m_numeric) {
        for (const QString& address : hop.addresses)
            names.append(m_names.value(address, address));
    }
    const bool answered = hop.received > 0;
    // To the microsecond, as the probes measure; no float noise in a CSV cell.
    const auto rounded = [](double value, double step) {
        return std::round(value / step) * step;
    };
    const auto ms = [&](double value) {
        return answered ? QVariant(rounded(value, 0.001)) : QVariant();
    };
    return {hop.ttl,
            hop.addresses.isEmpty() ? QVariant() : QVariant(hop.addresses.join(u' ')),
            names.isEmpty() ? QVariant() : QVariant(names.join(u' ')),
            rounded(hop.lossPercent(), 0.1),
            hop.sent,
            hop.received,
            answered && hop.lastMs ? ms(*hop.lastMs) : QVariant(),
            ms(hop.avgMs),
            ms(hop.bestMs),
            ms(hop.worstMs),
            ms(hop.stdevMs)};
}

QByteArray PathTable::cycleJson(int cycle, const QList<PathHop>& hops) const {
    QByteArray line = "{\"cycle\":" + QByteArray::number(cycle) + ",\"hops\":[";
    for (qsizetype i = 0; i < hops.size(); ++i) {
        if (i > 0)
            line += ',';
        QByteArray object = output_format::typedRowLine(OutputFormat::Json, captions(), typedRow(hops.at(i)));
        object.chop(1); // its line end
        line += object;
    }
    return line + "]}";
}

} // namespace velt
