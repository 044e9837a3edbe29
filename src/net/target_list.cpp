#include "net/target_list.h"

#include "net/ip_address.h"

#include <QRegularExpression>
#include <QtEndian>

namespace velt {

namespace {

std::optional<quint32> ipv4(const QString& text) {
    static const QRegularExpression dotted(QStringLiteral("^\\d{1,3}\\.\\d{1,3}\\.\\d{1,3}\\.\\d{1,3}$"));
    if (!dotted.match(text).hasMatch())
        return std::nullopt;
    const std::optional<IpAddress> address = IpAddress::parse(text);
    return address ? address->toIpv4() : std::nullopt;
}

} // namespace

std::optional<QStringList> expandTarget(const QString& raw, int maxHosts) {
    const QString text = raw.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const qsizetype slash = text.indexOf(u'/');
    // IPv6: an address as typed (brackets and zone allowed), or a block of it by its prefix length.
    if (const std::optional<IpAddress> v6 = IpAddress::parse(slash >= 0 ? text.left(slash) : text); v6 && !v6->isV4()) {
        if (slash < 0)
            return QStringList{v6->text()};
        bool ok = false;
        const int prefix = text.mid(slash + 1).toInt(&ok);
        if (!ok || prefix < 0 || prefix > 128 || !v6->zone().isEmpty())
            return std::nullopt;
        const int hostBits = 128 - prefix;
        if (hostBits > 30 || (quint64(1) << hostBits) > quint64(maxHosts))
            return std::nullopt;
        // The block's first address: the host bits cleared (they all lie in the last four bytes).
        QByteArray bytes = v6->bytes();
        quint32 tail = qFromBigEndian<quint32>(bytes.constData() + 12);
        const quint32 mask = hostBits == 0 ? ~quint32(0) : ~quint32(0) << hostBits;
        tail &= mask;
        QStringList hosts;
        const quint64 size = quint64(1) << hostBits;
        hosts.reserve(qsizetype(size));
        for (quint64 i = 0; i < size; ++i) {
            qToBigEndian<quint32>(tail + quint32(i), bytes.data() + 12);
            hosts.append(IpAddress::fromBytes(bytes)->text());
        }
        return hosts;
    }
    if (slash >= 0) {
        const auto base = ipv4(text.left(slash));
        bool ok = false;
        const int prefix = text.mid(slash + 1).toInt(&ok);
        if (!base || !ok || prefix < 0 || prefix > 32)
            return std::nullopt;
        const quint64 size = quint64(1) << (32 - prefix);
        if (size > quint64(maxHosts))
            return std::nullopt;
        const quint32 mask = prefix == 0 ? 0 : ~quint32(0) << (32 - prefix);
        const quint32 first = *base & mask;
        QStringList hosts;
        hosts.reserve(qsizetype(size));
        for (quint64 i = 0; i < size; ++i)
            hosts.append(IpAddress::fromIpv4(first + quint32(i)).text());
        return hosts;
    }
    static const QRegularExpression lastOctetRun(
        QStringLiteral("^(\\d{1,3}\\.\\d{1,3}\\.\\d{1,3}\\.)(\\d{1,3})-(\\d{1,3})$"));
    if (const auto match = lastOctetRun.match(text); match.hasMatch()) {
        const auto first = ipv4(match.captured(1) + match.captured(2));
        const int from = match.captured(2).toInt();
        const int to = match.captured(3).toInt();
        if (!first || to > 255 || to < from)
            return std::nullopt;
        QStringList hosts;
        for (int octet = from; octet <= to; ++octet)
            hosts.append(match.captured(1) + QString::number(octet));
        return hosts;
    }
    if (text.front().isDigit() && text.count(u'.') == 3 && !ipv4(text))
        return std::nullopt; // looks like an address, but is none
    return QStringList{text};
}

} // namespace velt
