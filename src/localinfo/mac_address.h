#pragma once

#include "platform/ipv4_interfaces.h"

#include <QStringList>

namespace velt {

class SystemFacts;

// The adapter address list of the report: for each local address, in order, the hardware address
// of the interface that carries it ("AA-BB-CC-DD-EE-FF") followed by "|". An address whose
// interface has no six-byte hardware address contributes an empty entry (a lone "|"), so that the
// i-th entry always belongs to the i-th address. Empty when no address is given.
QString adapterAddressList(const QStringList& localAddresses, const QList<Ipv4InterfaceAddress>& interfaces,
                           const SystemFacts& facts);

} // namespace velt
