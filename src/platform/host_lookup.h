#pragma once

#include "net/ip_address.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace velt {

// What the system resolver says about one host: the official name and the IPv4 addresses (four
// bytes each, network order) in the resolver's order, or the Windows Sockets code of the failure.
struct HostEntry {
    int error = 0; // 0 when found; else 11001 (not found), 11002 (try again) ...
    QString name;  // official (canonical) name; empty when the resolver gave none
    QList<QByteArray> addresses;

    bool found() const { return error == 0; }
};

// Forward lookup of a host name or a dotted address through the system resolver (hosts file,
// DNS, whatever nsswitch says). Blocks while the resolver works: call it off the window's thread.
HostEntry lookupHostByName(const QString& host);

// The addresses of a host in the order to try them, for the family choice: with `PreferV4` the
// IPv4 addresses first (in the resolver's order), then the IPv6 ones. A literal of either family
// is taken as typed without asking the resolver; a literal of the family not chosen, or a name
// without an address of the chosen family, gives error 11004 (no data). Blocks as above.
struct HostAddresses {
    int error = 0; // 0 when found; else a Windows Sockets code as in HostEntry
    QList<IpAddress> addresses;

    bool found() const { return error == 0; }
};
HostAddresses lookupHostAddresses(const QString& host, AddressChoice choice);

// Reverse lookup of an address of either family (a link-local IPv6 address with its zone); only
// a real name counts, as below.
HostEntry lookupHostByAddress(const IpAddress& address);

// Reverse lookup of a four-byte IPv4 address (network order). Only a real name counts: an address
// without one gives error 11001, never the address echoed back as its own name. Blocks as above.
HostEntry lookupHostByAddress(const QByteArray& address);

// This machine's host name; the empty text with `error` set to a Windows Sockets code on failure.
QString localHostName(int* error = nullptr);

} // namespace velt
