#include "net/ip_address.h"

#include <QtEndian>

#include <arpa/inet.h>

namespace velt {

namespace {

// A zone names an interface: letters, digits and the few marks interface names use.
bool validZone(const QString& zone) {
    if (zone.isEmpty() || zone.size() > 64)
        return false;
    for (const QChar ch : zone) {
        if (!(ch.isLetterOrNumber() && ch.unicode() < 0x80) && ch != u'.' && ch != u'-' && ch != u'_' && ch != u'@')
            return false;
    }
    return true;
}

} // namespace

std::optional<IpAddress> IpAddress::parse(const QString& typed) {
    QString text = typed.trimmed();
    const bool bracketed = text.startsWith(u'[') && text.endsWith(u']');
    if (bracketed)
        text = text.mid(1, text.size() - 2);
    QString zone;
    const qsizetype percent = text.indexOf(u'%');
    if (percent >= 0) {
        zone = text.mid(percent + 1);
        text.truncate(percent);
        if (!validZone(zone))
            return std::nullopt;
    }
    const QByteArray latin = text.toLatin1();
    if (latin.isEmpty() || text.size() != latin.size() || latin.contains('\0'))
        return std::nullopt;
    if (text.contains(u':')) {
        QByteArray bytes(16, '\0');
        if (::inet_pton(AF_INET6, latin.constData(), bytes.data()) != 1)
            return std::nullopt;
        return IpAddress(Family::V6, bytes, zone);
    }
    // An IPv4 address takes neither brackets nor a zone.
    if (bracketed || percent >= 0)
        return std::nullopt;
    QByteArray bytes(4, '\0');
    if (::inet_pton(AF_INET, latin.constData(), bytes.data()) != 1)
        return std::nullopt;
    return IpAddress(Family::V4, bytes, QString());
}

std::optional<IpAddress> IpAddress::fromBytes(const QByteArray& bytes, const QString& zone) {
    if (bytes.size() == 4 && zone.isEmpty())
        return IpAddress(Family::V4, bytes, QString());
    if (bytes.size() == 16 && (zone.isEmpty() || validZone(zone)))
        return IpAddress(Family::V6, bytes, zone);
    return std::nullopt;
}

IpAddress IpAddress::fromIpv4(quint32 hostOrder) {
    QByteArray bytes(4, '\0');
    qToBigEndian(hostOrder, bytes.data());
    return IpAddress(Family::V4, bytes, QString());
}

std::optional<quint32> IpAddress::toIpv4() const {
    if (!isV4())
        return std::nullopt;
    return qFromBigEndian<quint32>(m_bytes.constData());
}

QString IpAddress::text() const {
    char buffer[INET6_ADDRSTRLEN] = {};
    // glibc writes RFC 5952's form: lower case, no leading zeros, the longest run of two or more
    // zero groups (the first of equals) as "::", and an IPv4-mapped address with its dotted tail.
    ::inet_ntop(isV4() ? AF_INET : AF_INET6, m_bytes.constData(), buffer, sizeof buffer);
    QString out = QString::fromLatin1(buffer);
    if (!m_zone.isEmpty())
        out += u'%' + m_zone;
    return out;
}

bool IpAddress::needsZone() const {
    if (isV4() || !m_zone.isEmpty())
        return false;
    const auto first = static_cast<quint8>(m_bytes[0]);
    const auto second = static_cast<quint8>(m_bytes[1]);
    const bool linkLocalUnicast = first == 0xfe && (second & 0xc0) == 0x80;
    const bool linkLocalMulticast = first == 0xff && (second & 0x0f) == 0x02;
    return linkLocalUnicast || linkLocalMulticast;
}

QString IpAddress::reverseZoneName() const {
    QString name;
    if (isV4()) {
        for (qsizetype i = 3; i >= 0; --i)
            name += QString::number(static_cast<uchar>(m_bytes[i])) + u'.';
        return name + QStringLiteral("in-addr.arpa");
    }
    static const char Hex[] = "0123456789abcdef";
    for (qsizetype i = 15; i >= 0; --i) {
        const auto byte = static_cast<uchar>(m_bytes[i]);
        name += QLatin1Char(Hex[byte & 0x0f]);
        name += u'.';
        name += QLatin1Char(Hex[byte >> 4]);
        name += u'.';
    }
    return name + QStringLiteral("ip6.arpa");
}

} // namespace velt
