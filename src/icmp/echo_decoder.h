#pragma once

#include "platform/icmp_socket.h"

#include <QtGlobal>

#include <optional>

namespace velt {

// What one packet means for one outstanding echo request.
struct EchoAnswer {
    int status = 0;   // 0 for the echo reply, else the status code of the ICMP error
    quint32 from = 0; // who answered (the target, or the router reporting), host byte order
    int dataSize = 0; // echoed payload bytes (echo replies only)
    int ttl = -1;     // the time-to-live the answer arrived with; -1 when the socket does not tell
    int icmpType = 0; // the ICMP type and code of the answer (0/0 for the echo reply)
    int icmpCode = 0;
};

// The identity of an outstanding request: what any answer to it must quote or carry.
struct EchoRequestId {
    quint32 destination = 0; // host byte order
    quint16 identifier = 0;
    quint16 sequence = 0;
    bool checkIdentifier = true; // datagram sockets: the kernel already matched the identifier
};

// The status code of an ICMP error message (type, code); nullopt for messages that say nothing
// about a request's fate (redirects, echo requests, ...).
std::optional<int> icmpErrorStatus(int type, int code);

// Reads one packet as it came off the socket. Answers that belong to another request, another
// program, or that are cut short give nullopt, so they never become a result.
std::optional<EchoAnswer> decodeIncoming(const IcmpIncoming& incoming, IcmpSocket::Kind kind,
                                         const EchoRequestId& request);

} // namespace velt
