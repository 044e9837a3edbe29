#pragma once

#include "net/ip_address.h"

#include <QString>
#include <QtGlobal>

#include <array>

namespace velt {

// The options a request goes out with.
struct EchoOptions {
    quint8 Ttl = 0;
    quint8 Tos = 0;
    quint8 Flags = 0;
};

// What one request brought back. Every request writes every field, also when nothing answered,
// so a silent hop never shows the previous hop's address and time.
struct EchoReply {
    std::array<quint8, 4> Address{}; // who answered, first octet first
    qint32 Status = 0;
    qint32 RoundTripTime = 0;   // whole milliseconds
    qint32 DataSize = 0;        // bytes of echoed payload
    qint64 roundTripMicros = 0; // the same time, finer, for measurements
    // What this request went out with and how; each request has its own, so requests in flight
    // together (a parallel trace) never read one another's time-to-live or failure.
    EchoOptions Options;
    int socketKind = 0;  // IcmpSocket::Kind of the socket used (None when none could be opened)
    QString openFailure; // why no ICMP socket could be opened and how to allow it; empty when one was
    // What the answer itself carried: the time-to-live it arrived with (-1 when unknown or no
    // answer) and its ICMP type and code (-1 when nothing answered), for the classic tools' marks.
    int replyTtl = -1;
    int icmpType = -1;
    int icmpCode = -1;
    quint16 sequence = 0; // the sequence number the request went out with
    // The request went out over ICMPv6: `from` holds who answered (`Address` stays 0.0.0.0), and
    // the ICMP type and code above are ICMPv6 ones.
    bool ipv6 = false;
    IpAddress from; // who answered, of either family; the unspecified address when nobody did

    // Who answered as text: `Address` in dotted form ("192.0.2.1"), or the canonical IPv6 form.
    QString addressText() const {
        if (ipv6)
            return from.text();
        return QStringLiteral("%1.%2.%3.%4").arg(Address[0]).arg(Address[1]).arg(Address[2]).arg(Address[3]);
    }
    // A router or the host said the destination cannot be reached (ICMP type 3, ICMPv6 type 1).
    bool destinationUnreachable() const { return icmpType == (ipv6 ? 1 : 3); }
};

} // namespace velt
