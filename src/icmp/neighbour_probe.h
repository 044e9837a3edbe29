#pragma once

#include <QCoroTask>
#include <QHash>
#include <QString>
#include <QStringList>

namespace velt {

class LinkNetworks;
class RunContext;

// The hardware addresses of hosts on the directly connected networks: each address on one of them
// gets an echo request (the kernel asks for its hardware address first, whether or not the host
// then answers the echo), or a UDP datagram to the discard port where no ICMP socket may be opened;
// then the neighbour table tells who answered. Addresses behind a router are not probed: the
// table would only know the router.
class NeighbourProbe {
public:
    int inFlight = 256;
    int waitMs = 1000; // the kernel's first neighbour solicitation gets this long to be answered
    QString table = QStringLiteral("/proc/net/arp");

    // Address -> "08:00:27:A0:00:01" for every address of `addresses` on a connected network whose
    // neighbour answered.
    QCoro::Task<QHash<QString, QString>> run(RunContext& context, QStringList addresses, const LinkNetworks& networks);
};

} // namespace velt
