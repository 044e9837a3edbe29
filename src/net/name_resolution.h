#pragma once

#include "platform/host_lookup.h"

#include <QCoroTask>
#include <QString>

namespace velt {

class RunContext;

// Name and address resolution through the system resolver, in two forms each:
//  - the blocking form (no run context) for worker threads and the command line;
//  - the awaitable form (a RunContext first) for tools: the resolver call runs on a worker thread
//    (co_await QtConcurrent::run), and the activity steps come where the tools expect them, so a
//    slow or dead resolver never freezes the window.
// Message boxes go through the Dialogs seam; call forms that may show one on the window's thread.

// Dotted text of the first IPv4 address of a host name or address text (passed to the resolver
// unchanged, no trimming), or the empty text when the resolver knows no such host.
QString HostToAddressText(const QString& host);
QCoro::Task<QString> HostToAddressText(RunContext& context, QString host);

// The host name of a dotted address or an IPv6 literal; on failure the empty text after a message box:
// "Windows Sockets Failed To Initialize." (error), "String Passed Is An Invalid IP." (error),
// "Could Not Resolve Hostname Using The IP Address." (information).
QString AddressToHostName(const QString& address);
QCoro::Task<QString> AddressToHostName(RunContext& context, QString address);

// As AddressToHostName without message boxes: every failure gives "Not Found".
QString AddressToHostNameQuiet(const QString& address);
QCoro::Task<QString> AddressToHostNameQuiet(RunContext& context, QString address);

// The address value (network order, see address_text.h) of a dotted text or, failing the dotted
// parse, of the first address of the host of that name; -1 when there is none.
qint32 HostToAddress(const QString& host);
QCoro::Task<qint32> HostToAddress(RunContext& context, QString host);

// The addresses of a host of either family in the order to try them (see lookupHostAddresses):
// an IPv4 address or a name with one gives what the IPv4 forms above give; IPv6 is used for an
// IPv6 literal and for a name with only IPv6 addresses. The awaitable form resolves off the
// window's thread and takes no activity step of its own (the tool keeps its steps where they
// were); both note the failure for lastResolverError.
HostAddresses HostAddressesOf(const QString& host, AddressChoice choice = AddressChoice::PreferV4);
QCoro::Task<HostAddresses> HostAddressesOf(RunContext& context, QString host,
                                           AddressChoice choice = AddressChoice::PreferV4);

// The name of an address of either family through the resolver, or "Not Found", without
// message boxes (the IPv6 counterpart of AddressToHostNameQuiet).
QString AddressToHostNameQuiet(const IpAddress& address);
QCoro::Task<QString> AddressToHostNameQuiet(RunContext& context, IpAddress address);

// The Windows Sockets code of the last failed lookup made by this thread's blocking forms or by
// the awaitable forms awaited on it (0 after a success): 11001 not found, 11002 try again ...
int lastResolverError();

inline const QString NotFoundText = QStringLiteral("Not Found");

} // namespace velt
