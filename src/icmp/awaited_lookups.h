#pragma once

#include "net/ip_address.h"

#include <QCoroTask>
#include <QString>

namespace velt {

class RunContext;

// The name and address look-ups the ICMP tools make, awaited so that a slow resolver never
// freezes the window. The resolver call itself runs on a worker thread through the blocking
// forms of the net room; the future is built in a statement of its own, because GCC 12 destroys
// a lambda's captures twice when the lambda is a temporary inside a co_await expression.
namespace icmp_lookups {

// The address text to send echo requests to, off the window's thread: HostToAddressText (the
// first IPv4 address) where the host has an IPv4 address; an IPv6 literal as typed, in canonical
// form; and a name's first IPv6 address where it has no IPv4 one. -4 and -6 of the command line
// ask for one family only. Empty when the host has no address of the family asked for.
QCoro::Task<QString> addressOf(RunContext& context, QString host, AddressChoice choice = AddressChoice::PreferV4);
// AddressToHostNameQuiet off the window's thread: the name or "Not Found" (either family).
QCoro::Task<QString> quietNameOf(RunContext& context, QString address);
// AddressToHostName (either family): the look-up off the window's thread; its failure messages
// on the window's.
QCoro::Task<QString> nameOf(RunContext& context, QString address);

} // namespace icmp_lookups

} // namespace velt
