#pragma once

#include "net/ip_address.h"

#include <QList>
#include <QString>

namespace velt {

// One IPv6 address of a network interface, as the kernel lists them. A link-local address carries
// its interface as its zone ("fe80::1%eth0"), since it means nothing without it.
struct Ipv6InterfaceAddress {
    QString interfaceName;
    IpAddress address;
    bool up = false;
    bool loopback = false;
};

// Every IPv6 address of every interface, in the kernel's interface order; empty when the list
// cannot be read or the machine has no IPv6.
QList<Ipv6InterfaceAddress> ipv6InterfaceAddresses();

} // namespace velt
