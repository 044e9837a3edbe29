#pragma once

#include "net/ip_address.h"

#include <QtGlobal>

namespace velt {

// Sends one empty UDP datagram to a port of an address and forgets it. Sending needs no privilege,
// and it makes the kernel resolve the address's link-layer neighbour, which is all it is for.
// Returns 0 or the errno of the failure.
int sendEmptyDatagram(const IpAddress& address, quint16 port);

} // namespace velt
