#include "net/link_networks.h"

#include "net/ip_address.h"

namespace velt {

namespace {

std::optional<quint32> ipv4(const QString& text) {
    const std::optional<IpAddress> address = IpAddress::parse(text);
    return address ? address->toIpv4() : std::nullopt;
}

} // namespace

LinkNetworks::LinkNetworks(const QList<Ipv4InterfaceAddress>& interfaces) {
    for (const Ipv4InterfaceAddress& entry : interfaces) {
        if (!entry.up || entry.loopback || entry.noArp)
            continue;
        const auto address = ipv4(entry.address);
        const auto mask = ipv4(entry.netmask);
        // A /32 (or no mask) has no neighbours on it.
        if (!address || !mask || *mask == 0xffffffffu)
            continue;
        m_networks.append({*address, *mask});
    }
}

LinkNetworks LinkNetworks::current() {
    return LinkNetworks(ipv4InterfaceAddresses());
}

bool LinkNetworks::onLink(const QString& text) const {
    const auto address = ipv4(text);
    if (!address)
        return false;
    bool inside = false;
    for (const Network& network : m_networks) {
        if (*address == network.address)
            return false; // our own: no neighbour entry
        inside = inside || (*address & network.mask) == (network.address & network.mask);
    }
    return inside;
}

} // namespace velt
