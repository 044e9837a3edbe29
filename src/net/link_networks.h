#pragma once

#include "platform/ipv4_interfaces.h"

#include <QList>
#include <QString>

namespace velt {

// The networks this machine reaches without a router: the subnets of its interfaces that are up,
// not loopback and carry hardware addresses. Only an address on one of them can have an entry in
// the neighbour table; an address behind a router shares the router's.
class LinkNetworks {
public:
    explicit LinkNetworks(const QList<Ipv4InterfaceAddress>& interfaces);
    // This machine's interfaces now.
    static LinkNetworks current();

    // True for a dotted quad in one of the subnets that is not one of this machine's own addresses.
    bool onLink(const QString& address) const;

private:
    struct Network {
        quint32 address = 0;
        quint32 mask = 0;
    };
    QList<Network> m_networks;
};

} // namespace velt
