#pragma once

#include "net/ip_address.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <atomic>
#include <functional>

namespace velt {

// Many request/reply exchanges with one UDP server over one socket, up to `inFlight` requests
// outstanding at once, each with its own deadline. Blocks its caller (run it on a worker thread).
struct UdpPipeline {
    IpAddress server; // either family
    quint16 port = 0;
    int inFlight = 64;
    int timeoutMs = 5000;
};

// How one exchange ended: 0 and the reply, or the Windows Sockets code of the failure (10060 no
// reply in time, 10061 refused, 10051 network unreachable, 10055 no socket or no buffer, 10004
// stopped ...), from the program's one errno mapping.
struct UdpExchangeResult {
    int index = 0;
    int error = 0;
    QByteArray reply;
};

// Sends requests[i] and takes as its reply the first datagram for which `answers(i, datagram)`
// holds (the caller matches ids and questions); other datagrams are dropped. Every request gets
// exactly one result, in the order they end, also when the loop ends early: `stop` is tested
// between rounds of the loop (at most 50 ms apart) and ends every pending request with 10004; a
// failing poll ends them with its error.
void runUdpPipeline(const UdpPipeline& pipeline, const QList<QByteArray>& requests,
                    const std::function<bool(int, const QByteArray&)>& answers,
                    const std::function<void(UdpExchangeResult&&)>& onResult, const std::atomic<bool>& stop);

// The 16-bit key a datagram is filed under before `answers` is asked (its first two bytes, as in
// a DNS message id); requests outstanding at once must have different keys.
quint16 udpPipelineKey(const QByteArray& datagram);

} // namespace velt
