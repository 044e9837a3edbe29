#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace velt {

// Which family a name may resolve to. `PreferV4` is what the window does: a name with an IPv4
// address uses it, whatever order the resolver gives; a name with only IPv6 addresses uses those.
// The command line's -4 and -6 ask for one family only.
enum class AddressChoice { PreferV4, V4Only, V6Only };

// An address of either family, as a user types it and as the program prints it: IPv4 in dotted
// decimal, IPv6 in the canonical form of RFC 5952 (lower case, the longest run of zero groups as
// "::", an IPv4-mapped address with its dotted tail), with the zone of a link-local address
// ("fe80::1%eth0").
class IpAddress {
public:
    enum class Family { V4, V6 };

    // 0.0.0.0, the address of no host.
    IpAddress() : IpAddress(Family::V4, QByteArray(4, '\0'), QString()) {}

    // A literal as typed: "192.0.2.1" (four decimal parts), "2001:db8::1", "[2001:db8::1]",
    // "fe80::1%eth0"; blanks around it are allowed. Anything else (names, short IPv4 forms, a zone
    // on an IPv4 address, an empty zone) is no address.
    static std::optional<IpAddress> parse(const QString& text);
    // The bytes in network order: 4 for IPv4, 16 for IPv6.
    static std::optional<IpAddress> fromBytes(const QByteArray& bytes, const QString& zone = QString());
    // An IPv4 address held as a number in host byte order (192.0.2.1 is 0xC0000201). A value the
    // sockets layer keeps in network byte order goes through qFromBigEndian first.
    static IpAddress fromIpv4(quint32 hostOrder);
    // The other way: an IPv4 address as that number; nullopt for IPv6.
    std::optional<quint32> toIpv4() const;

    Family family() const { return m_family; }
    bool isV4() const { return m_family == Family::V4; }
    const QByteArray& bytes() const { return m_bytes; }
    const QString& zone() const { return m_zone; }
    // A link-local address (fe80::/10, or a link-local multicast group) typed without its zone: no
    // socket can reach it, since nothing says over which link.
    bool needsZone() const;

    // The canonical text, with "%zone" where there is one.
    QString text() const;
    // The name its PTR record is kept under: "1.2.0.192.in-addr.arpa" or the 32 nibbles of an IPv6
    // address, last first, under "ip6.arpa" (no closing dot, as the resolver takes names).
    QString reverseZoneName() const;

    bool operator==(const IpAddress& other) const = default;

private:
    IpAddress(Family family, QByteArray bytes, QString zone)
        : m_family(family), m_bytes(std::move(bytes)), m_zone(std::move(zone)) {}

    Family m_family;
    QByteArray m_bytes;
    QString m_zone;
};

} // namespace velt
