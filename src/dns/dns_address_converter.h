#pragma once

#include <QString>
#include <QtGlobal>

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

    // The reverse-zone name of an address, without asking anyone.
    static QString reverseZoneName(quint32 address);
};

} // namespace velt
