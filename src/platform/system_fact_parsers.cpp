#include "platform/system_fact_parsers.h"

#include <QHash>

#include <limits>

namespace velt {

namespace {

// os-release values may be quoted with single or double quotes, with backslash escapes inside.
QString unquoted(QByteArray value) {
    value = value.trimmed();
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        value = value.mid(1, value.size() - 2);
        QByteArray plain;
        for (qsizetype i = 0; i < value.size(); ++i) {
            if (value[i] == '\\' && i + 1 < value.size())
                ++i;
            plain.append(value[i]);
        }
        value = plain;
    }
    return QString::fromUtf8(value).trimmed();
}

// "MemTotal:       16318412 kB" -> bytes; nothing when the line is not a figure.
std::optional<quint64> meminfoBytes(const QByteArray& rest) {
    const QList<QByteArray> parts = rest.simplified().split(' ');
    if (parts.isEmpty())
        return std::nullopt;
    bool ok = false;
    const quint64 value = parts.front().toULongLong(&ok);
    if (!ok)
        return std::nullopt;
    const bool inKb = parts.size() > 1 && parts[1].toLower() == "kb";
    if (inKb && value > std::numeric_limits<quint64>::max() / 1024)
        return std::nullopt;
    return inKb ? value * 1024 : value;
}

} // namespace

QString osReleaseName(const QByteArray& osRelease) {
    QHash<QByteArray, QString> values;
    for (const QByteArray& line : osRelease.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith('#'))
            continue;
        const qsizetype eq = trimmed.indexOf('=');
        if (eq <= 0)
            continue;
        values.insert(trimmed.left(eq), unquoted(trimmed.mid(eq + 1)));
    }
    if (!values.value("PRETTY_NAME").isEmpty())
        return values.value("PRETTY_NAME");
    return (values.value("NAME") + QLatin1Char(' ') + values.value("VERSION")).trimmed();
}

MemoryFigures memoryFromMeminfo(const QByteArray& meminfo) {
    QHash<QByteArray, quint64> fields;
    for (const QByteArray& line : meminfo.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        if (const auto bytes = meminfoBytes(line.mid(colon + 1)))
            fields.insert(line.left(colon).trimmed(), *bytes);
    }
    MemoryFigures figures;
    if (!fields.contains("MemTotal"))
        return figures;
    figures.valid = true;
    figures.totalPhysical = fields.value("MemTotal");
    figures.freePhysical = fields.contains("MemAvailable") ? fields.value("MemAvailable") : fields.value("MemFree");
    figures.totalVirtual = figures.totalPhysical + fields.value("SwapTotal");
    figures.freeVirtual = figures.freePhysical + fields.value("SwapFree");
    return figures;
}

std::optional<qint64> uptimeMsFromProcUptime(const QByteArray& uptime) {
    const QList<QByteArray> parts = uptime.simplified().split(' ');
    if (parts.isEmpty())
        return std::nullopt;
    // Whole seconds and the fraction apart, so that long up-times keep every millisecond.
    const QByteArray first = parts.front();
    const qsizetype dot = first.indexOf('.');
    bool ok = false;
    const qint64 seconds = first.left(dot < 0 ? first.size() : dot).toLongLong(&ok);
    if (!ok || seconds < 0 || seconds > std::numeric_limits<qint64>::max() / 1000 - 1)
        return std::nullopt;
    qint64 ms = seconds * 1000;
    if (dot >= 0) {
        const QByteArray fraction = (first.mid(dot + 1) + "000").left(3);
        bool fractionOk = false;
        const int part = fraction.toInt(&fractionOk);
        if (!fractionOk || fraction.startsWith('-') || fraction.startsWith('+'))
            return std::nullopt;
        ms += part;
    }
    return ms;
}

CpuFacts cpuFromCpuinfo(const QByteArray& cpuinfo) {
    CpuFacts facts;
    QString fallbackName;
    for (const QByteArray& line : cpuinfo.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray key = line.left(colon).trimmed();
        const QString value = QString::fromUtf8(line.mid(colon + 1)).trimmed();
        if (key == "processor")
            ++facts.count;
        else if (key == "model name" && facts.name.isEmpty())
            facts.name = value;
        // Machines other than x86 name their processor under other keys.
        else if ((key == "Hardware" || key == "cpu model" || key == "uarch" || key == "cpu") && fallbackName.isEmpty())
            fallbackName = value;
    }
    if (facts.name.isEmpty())
        facts.name = fallbackName;
    return facts;
}

std::optional<QString> defaultRouteInterface(const QByteArray& procNetRoute) {
    constexpr quint32 routeUp = 0x0001;
    std::optional<QString> best;
    qint64 bestMetric = std::numeric_limits<qint64>::max();
    const QList<QByteArray> lines = procNetRoute.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) { // the first line names the columns
        const QList<QByteArray> columns = lines[i].simplified().split(' ');
        if (columns.size() < 8)
            continue;
        bool destinationOk = false, flagsOk = false, metricOk = false, maskOk = false;
        const quint32 destination = columns[1].toUInt(&destinationOk, 16);
        const quint32 flags = columns[3].toUInt(&flagsOk, 16);
        const qint64 metric = columns[6].toLongLong(&metricOk);
        const quint32 mask = columns[7].toUInt(&maskOk, 16);
        if (!destinationOk || !flagsOk || !metricOk || !maskOk)
            continue;
        if (destination != 0 || mask != 0 || !(flags & routeUp))
            continue;
        if (metric < bestMetric) {
            bestMetric = metric;
            best = QString::fromUtf8(columns[0]);
        }
    }
    return best;
}

QString macFromSysAddress(const QByteArray& sysAddress) {
    const QList<QByteArray> parts = sysAddress.trimmed().split(':');
    if (parts.size() != 6)
        return {};
    QStringList bytes;
    for (const QByteArray& part : parts) {
        bool ok = false;
        const uint value = part.toUInt(&ok, 16);
        if (!ok || part.size() > 2 || value > 0xFF)
            return {};
        bytes.append(QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper());
    }
    return bytes.join(QLatin1Char('-'));
}

} // namespace velt
