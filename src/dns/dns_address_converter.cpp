#include "dns/dns_address_converter.h"

#include "net/address_text.h"
#include "net/name_resolution.h"
#include "net/text_helpers.h"

#include <QtEndian>

namespace velt {

// The converter speaks 0 for "no address" where the rest of the program speaks -1; the two never
// meet, because the DNS page only hands on what the converter gave it.

QString DnsAddressConverter::AddressToText(quint32 address) const {
    return addressValueToText(static_cast<qint32>(address));
}

quint32 DnsAddressConverter::TextToAddress(const QString& text) const {
    const qint32 value = InetAddr(text);
    return value == NoAddress ? 0 : static_cast<quint32>(value);
}

quint32 DnsAddressConverter::ResolveAddress(const QString& text) const {
    if (text.isEmpty())
        return 0;
    const qint32 value = HostToAddress(text);
    return value == NoAddress ? 0 : static_cast<quint32>(value);
}

QString DnsAddressConverter::LookupHostName(quint32 address) const {
    const QString name = AddressToHostNameQuiet(AddressToText(address));
    if (name.isEmpty() || name == NotFoundText)
        return reverseZoneName(address);
    return name;
}

std::optional<IpAddress> DnsAddressConverter::ResolveServer(const QString& text, AddressChoice choice) const {
    if (choice == AddressChoice::PreferV4) {
        if (const quint32 address = ResolveAddress(text))
            return IpAddress::fromIpv4(qFromBigEndian(address));
        choice = AddressChoice::V6Only;
    }
    if (text.isEmpty())
        return std::nullopt;
    const HostAddresses found = HostAddressesOf(text, choice);
    // A link-local server without its zone is no server a query can be sent to.
    if (found.addresses.isEmpty() || found.addresses.constFirst().needsZone())
        return std::nullopt;
    return found.addresses.constFirst();
}

QString DnsAddressConverter::QueryName(const QString& typed) const {
    if (!NormalizeAddress(typed).isEmpty())
        return LookupHostName(TextToAddress(typed));
    if (const std::optional<IpAddress> address = IpAddress::parse(typed); address && !address->isV4())
        return address->reverseZoneName();
    return typed;
}

QString DnsAddressConverter::reverseZoneName(quint32 address) {
    const QByteArray b = addressValueToBytes(static_cast<qint32>(address));
    return QStringLiteral("%1.%2.%3.%4.in-addr.arpa")
        .arg(static_cast<uchar>(b[3]))
        .arg(static_cast<uchar>(b[2]))
        .arg(static_cast<uchar>(b[1]))
        .arg(static_cast<uchar>(b[0]));
}

} // namespace velt
