#pragma once

#include "net/ip_address.h"

#include <QByteArray>
#include <QCoroTask>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace velt {

class RunContext;

// Reverse look-ups of many addresses without a thread per look-up: the hosts file first, as the
// system resolver reads it, then PTR questions pipelined over one UDP socket to the machine's first
// DNS server. Names are handed on in the order of the addresses as soon as each and every one
// before it is known.
class ReverseSweep {
public:
    int inFlight = 256;
    int timeoutMs = 2000;
    std::optional<IpAddress> server;                  // none: this machine's first DNS server
    QString hostsFile = QStringLiteral("/etc/hosts"); // empty: none

    // An address (canonical text of either family) and its name, or "Not Found".
    std::function<void(const QString& address, const QString& name)> onName;

    // False when there is no DNS server to ask and the hosts file did not name every address.
    QCoro::Task<bool> run(RunContext& context, QStringList addresses);

    // The hosts file's name for each address it lists (keyed by its canonical text, IPv4 in dotted
    // decimal, IPv6 as IpAddress prints it): the first name of the first line
    // that lists the address, as the system resolver answers a reverse look-up from it.
    static QHash<QString, QString> hostsFileNames(const QByteArray& hostsFile);
};

} // namespace velt
