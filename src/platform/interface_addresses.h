#pragma once

#include <QList>
#include <QString>

namespace velt {

// One IPv4 address of a network interface, as the socket layer lists them.
struct InterfaceAddress {
    QString interfaceName;
    QString address; // dotted quad
};

// Every IPv4 address of the machine's interfaces, in the order the system lists them.
QList<InterfaceAddress> interfaceAddresses();

} // namespace velt
