#pragma once

#include "net/ip_address.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <functional>

namespace velt {

class RunContext;

// The fast scan of the command line: many connects in flight at once, each bounded by the timeout,
// the probe text sent to every open port and its first answer kept, and the results still handed
// on in port order. The window keeps its one-port-at-a-time scan; this one never paces.
class ParallelPortScan {
public:
    struct Port {
        int port = 0;
        bool open = false;
        QByteArray answer; // first answer of an open port, at most readSize bytes
        int error = 0;     // why the port could not be tried (Windows Sockets code), else 0
    };

    int inFlight = 256;
    int timeoutMs = 500;
    int readSize = 2500;
    QByteArray probe;
    bool probePrinters = false; // raw print ports (isRawPrintPort) hear the probe too

    // Every port of the range, in port order, as soon as it and all ports before it are done.
    std::function<void(const Port&)> onPort;

    // Scans first..last of an IPv4 address (host byte order). False when no socket could be
    // made. A cancelled run context stops it within a few milliseconds; ports not yet reported
    // are left out. Raw print ports get no probe unless probePrinters is set.
    QCoro::Task<bool> run(RunContext& context, quint32 address, int first, int last);
    // The same for a host of either family.
    QCoro::Task<bool> run(RunContext& context, IpAddress host, int first, int last);
};

} // namespace velt
