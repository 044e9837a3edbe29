#pragma once

#include <QtGlobal>

#include <array>

namespace velt {

// The options a request goes out with. One process-wide record keeps the time-to-live of the
// latest request; the ping page reads its TTL column back from it.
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
};

// The process-wide options record.
EchoOptions& echoOptions();

} // namespace velt
