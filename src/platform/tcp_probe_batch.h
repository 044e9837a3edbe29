#pragma once

#include "net/ip_address.h"

#include <QByteArray>
#include <QtGlobal>

#include <atomic>
#include <functional>

namespace velt {

// Connect-and-probe of many TCP ports of one host with several attempts in flight, on
// non-blocking sockets and one poll() loop. It blocks its caller (run it on a worker thread).
struct TcpProbeBatch {
    IpAddress host; // either family (a link-local IPv6 host with its zone)
    int firstPort = 1;
    int lastPort = 1;
    int inFlight = 256;                   // attempts open at once (each holds one descriptor)
    int timeoutMs = 500;                  // for the connect, and again for the answer of an open port
    QByteArray probe;                     // sent to every open port that `probes` allows
    std::function<bool(int port)> probes; // which open ports hear the probe; all when unset
    int readSize = 2500;                  // at most this much of the first answer is kept
};

struct TcpProbeResult {
    int port = 0;
    bool open = false;
    QByteArray answer; // the first answer of an open port (empty when it said nothing in time)
    int error = 0;     // Windows Sockets code when the port could not be tried (10004: stopped first)
};

// Runs the batch; every port gets exactly one result, in the order the attempts end, also when the
// loop ends early. `stop` is tested between two rounds of the loop (at most 50 ms apart) and ends
// every port not yet done with 10004; a failing poll ends them with its error. A socket that
// cannot be made while nothing is in flight ends its port with the error and the next port tries
// again, so the loop never spins. Returns false when no socket could be made at all.
bool runTcpProbeBatch(const TcpProbeBatch& batch, const std::function<void(TcpProbeResult&&)>& onResult,
                      const std::atomic<bool>& stop);

} // namespace velt
