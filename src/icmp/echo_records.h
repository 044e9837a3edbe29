#pragma once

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

    // `Address` as dotted text ("192.0.2.1").
    QString addressText() const {
        return QStringLiteral("%1.%2.%3.%4").arg(Address[0]).arg(Address[1]).arg(Address[2]).arg(Address[3]);
    }
};

} // namespace velt
