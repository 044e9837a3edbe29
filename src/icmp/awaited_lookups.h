#pragma once

#include <QCoroTask>
#include <QString>

namespace velt {

class RunContext;

// The name and address look-ups the ICMP tools make, awaited so that a slow resolver never
// freezes the window. The resolver call itself runs on a worker thread through the blocking
// forms of the net room; the future is built in a statement of its own, because GCC 12 destroys
// a lambda's captures twice when the lambda is a temporary inside a co_await expression.
namespace icmp_lookups {

// HostToAddressText off the window's thread.
QCoro::Task<QString> addressOf(RunContext& context, QString host);
// AddressToHostNameQuiet off the window's thread: the name or "Not Found".
QCoro::Task<QString> quietNameOf(RunContext& context, QString address);
// AddressToHostName: the look-up off the window's thread; its failure messages on the window's.
QCoro::Task<QString> nameOf(RunContext& context, QString address);

} // namespace icmp_lookups

} // namespace velt
