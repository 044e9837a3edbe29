#pragma once

#include <QList>
#include <QString>

namespace velt {

// One IPv4 address of a network interface, as the kernel lists them.
struct Ipv4InterfaceAddress {
    QString interfaceName;
    QString address; // dotted text
    bool up = false;
    bool loopback = false;
    QString netmask;    // dotted text; empty when the kernel gave none
    bool noArp = false; // no hardware addresses on this link (tunnels, point-to-point)
};

// Every IPv4 address of every interface, in the kernel's interface order. `error` receives a
// Windows Sockets code when the list cannot be read (0 otherwise).
QList<Ipv4InterfaceAddress> ipv4InterfaceAddresses(int* error = nullptr);

} // namespace velt
