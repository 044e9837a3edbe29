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
};

// Every IPv4 address of every interface, in the kernel's interface order. `error` receives a
// Windows Sockets code when the list cannot be read (0 otherwise).
QList<Ipv4InterfaceAddress> ipv4InterfaceAddresses(int* error = nullptr);

} // namespace velt
