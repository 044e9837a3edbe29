#pragma once

#include <QString>
#include <QStringList>

namespace velt {

// Where the machine's DNS servers are read from. "NameServer" is the `nameserver` lines of the
// resolver configuration; "DhcpNameServer" the list systemd-resolved publishes for the links it
// learned servers on (DHCP and the like), when that file exists.
struct DnsServerSources {
    QString resolvConf = QStringLiteral("/etc/resolv.conf");
    QString resolvedConf = QStringLiteral("/run/systemd/resolve/resolv.conf");
};

// Used when neither source names a server: two public resolvers, one space between them.
inline const QString FallbackDnsServers = QStringLiteral("9.9.9.9 1.1.1.1");

// The `nameserver` addresses of a resolv.conf-style file, joined with single spaces; the empty
// text when the file is missing or names none.
QString nameServersOfFile(const QString& path);

// Fills DNSServerList from the sources: UniqueWords of "NameServer" + " " + "DhcpNameServer",
// split at each space, or the two fall-back addresses when both are empty. Returns the list.
QStringList LoadDNSServerList(const DnsServerSources& sources = {});

// The list as last loaded (empty before the first LoadDNSServerList).
const QStringList& DNSServerList();

} // namespace velt
