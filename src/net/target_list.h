#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace velt {

// The hosts of a target as nmap takes them: "10.0.0.0/28" (every address of the block, network
// and broadcast included, as nmap lists them), "10.0.0.1-20" (a run of the last octet), a dotted
// address, an IPv6 address (in its canonical text) or block ("2001:db8::/120"), or a host name (kept
// as it is, for the caller to resolve). Blocks wider than
// `maxHosts` addresses are refused, so a typing slip does not start a scan of the internet.
// nullopt for a malformed address, range or prefix.
std::optional<QStringList> expandTarget(const QString& text, int maxHosts = 65536);

} // namespace velt
