#pragma once

#include "platform/ipv4_interfaces.h"

#include <QStringList>

namespace velt {

// The local host's IPv4 addresses, in dotted form.
//
// The host name is not asked for them: on Debian it resolves to 127.0.1.1 from /etc/hosts, which
// is no address of any adapter. The addresses of the interfaces that are up and not loopback are
// listed instead, in interface order; loopback addresses only when there is nothing else. The list
// always has at least one entry (an empty text when no address was found).

// The choice above over a given interface list (pure, for tests).
QStringList chooseLocalAddresses(const QList<Ipv4InterfaceAddress>& interfaces);

// Fills LocalAddresses from this machine's interfaces inside a sockets start and release. When
// the interface list cannot be read it shows "Windows Sockets error " and the code (OK, product
// name as title) and leaves one empty entry. Returns the list.
QStringList GetLocalAddresses();

// The list as last filled (one empty entry before the first GetLocalAddresses).
const QStringList& LocalAddresses();

} // namespace velt
