#pragma once

#include "net/ip_address.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace velt {

// Turns IPv4 addresses between their 32-bit form (the four bytes in network byte order, as they
// lie in memory) and text, and asks the system's resolver for names and addresses. The two
// resolver calls block; callers on the window's thread run them through QtConcurrent.
// Every operation is safe to call from any thread.
class DnsAddressConverter {
public:
    // Dotted text of the address ("10.0.0.1").
    QString AddressToText(quint32 address) const;
    // The address of dotted text; 0 for text that is no dotted address.
    quint32 TextToAddress(const QString& text) const;
    // The address of a dotted address or of a host name (first IPv4 address the resolver gives);
    // 0 when the text yields no address.
    quint32 ResolveAddress(const QString& text) const;
    // The host name of the address. An address without a name gives its reverse-zone name
    // ("1.2.0.192.in-addr.arpa"), so that a PTR query of a typed address still asks the right name.
    QString LookupHostName(quint32 address) const;

    // The server to ask for a text of either family: by default, as ResolveAddress, an IPv4
    // address or a name with one; failing that an IPv6 address as typed (brackets and zone allowed)
    // or a name's first IPv6 address. V4Only / V6Only take that family only. nullopt when none.
    std::optional<IpAddress> ResolveServer(const QString& text, AddressChoice choice = AddressChoice::PreferV4) const;
    // The name a typed question asks about: an IPv4 address its host name (LookupHostName), an IPv6
    // address its ip6.arpa name, anything else the text itself.
    QString QueryName(const QString& typed) const;

    // The reverse-zone name of an address, without asking anyone.
    static QString reverseZoneName(quint32 address);
};

} // namespace velt
