#include "net/neighbour_table.h"

#include <QFile>
#include <QRegularExpression>

namespace velt {

namespace {
constexpr uint CompleteFlag = 0x2; // ATF_COM: the neighbour answered
} // namespace

NeighbourTable NeighbourTable::parse(const QByteArray& procNetArp) {
    static const QRegularExpression mac(QStringLiteral("^[0-9A-Fa-f]{2}(:[0-9A-Fa-f]{2}){5}$"));
    NeighbourTable table;
    const QList<QByteArray> lines = procNetArp.split('\n');
    // The first line is the caption line: "IP address HW type Flags HW address Mask Device".
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].simplified().split(' ');
        if (fields.size() < 6)
            continue;
        bool ok = false;
        const uint flags = QString::fromLatin1(fields[2]).toUInt(&ok, 16);
        const QString address = QString::fromLatin1(fields[0]);
        const QString hardware = QString::fromLatin1(fields[3]).toUpper();
        if (!ok || !(flags & CompleteFlag) || !mac.match(hardware).hasMatch() ||
            hardware == QLatin1String("00:00:00:00:00:00"))
            continue;
        table.m_entries.insert(address, hardware);
    }
    return table;
}

NeighbourTable NeighbourTable::read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return parse(file.readAll());
}

} // namespace velt
