#pragma once

#include <QByteArray>
#include <QtGlobal>

#include "net/ip_address.h"
#include "net/winsock_codes.h"

namespace velt {

// Errors are the Windows Sockets codes that QueryErrorText words (net/winsock_codes.h): 10060 no
// reply in time, 10061 refused (an ICMP port-unreachable), 10051 network unreachable ..., and
// 11003 (no recovery) for a reply that is no DNS message or a name that cannot be sent.

// What one query exchange brought back: the reply message, or the error code and no reply.
struct DnsExchange {
    qint32 error = 0;
    QByteArray reply;
    bool overTcp = false;
};

// Sends `query` (a whole DNS message) over UDP to server:port and waits at most timeoutMs for
// the reply. Only a datagram with the query's id, the reply flag and the query's question is an
// answer; anything else is dropped and the wait goes on. A truncated answer is asked again over
// TCP, with a fresh time-out of its own. Blocks the calling thread; safe on any thread.
DnsExchange exchangeDnsQuery(const IpAddress& server, quint16 port, int timeoutMs, const QByteArray& query);
// The same with an IPv4 server as a value in network byte order.
DnsExchange exchangeDnsQuery(quint32 server, quint16 port, int timeoutMs, const QByteArray& query);

// True when `reply` answers `query`: same id, reply flag set, and the same question (name
// compared without regard to ASCII case), or no question at all with a non-zero response code.
bool answersQuery(const QByteArray& query, const QByteArray& reply);

} // namespace velt
