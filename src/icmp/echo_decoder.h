#pragma once

#include "platform/icmp_socket.h"

#include <QtGlobal>

#include <optional>

namespace velt {

// What one packet means for one outstanding echo request.
struct EchoAnswer {
    int status = 0;   // 0 for the echo reply, else the status code of the ICMP error
    IpAddress from;   // who answered (the target, or the router reporting)
    int dataSize = 0; // echoed payload bytes (echo replies only)
    int ttl = -1;     // the time-to-live (hop limit) the answer arrived with; -1 when the socket does not tell
    int icmpType = 0; // the ICMP (ICMPv6) type and code of the answer (0/0, 129/0 for the echo reply)
    int icmpCode = 0;
};

// The identity of an outstanding request: what any answer to it must quote or carry.
struct EchoRequestId {
    IpAddress destination; // its family says whether the answers are ICMP or ICMPv6
    quint16 identifier = 0;
    quint16 sequence = 0;
    bool checkIdentifier = true; // datagram sockets: the kernel already matched the identifier
};

// The status code of an ICMP error message (type, code); nullopt for messages that say nothing
// about a request's fate (redirects, echo requests, ...).
std::optional<int> icmpErrorStatus(int type, int code);
// The same for an ICMPv6 error message: the status its IPv4 counterpart has.
std::optional<int> icmp6ErrorStatus(int type, int code);

// Reads one packet as it came off the socket. Answers that belong to another request, another
// program, or that are cut short give nullopt, so they never become a result.
std::optional<EchoAnswer> decodeIncoming(const IcmpIncoming& incoming, IcmpSocket::Kind kind,
                                         const EchoRequestId& request);

} // namespace velt
