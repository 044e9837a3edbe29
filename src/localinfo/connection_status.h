#pragma once

#include <QString>

namespace velt {

class SystemFacts;

// How the machine reaches the Internet, in the words of the connection-state flags the report's
// texts are built from.
struct ConnectionState {
    enum Flag : unsigned {
        Modem = 0x01,
        Lan = 0x02,
        Proxy = 0x04,
        ModemBusy = 0x08,
        Offline = 0x20,
        Configured = 0x40,
    };
    bool connected = false; // the state query succeeded: a default route exists
    unsigned flags = 0;
};

// The state from the machine's routes: connected when a default route exists; a point-to-point
// (PPP) route interface counts as a modem, any other as a LAN; a route interface whose link is
// down makes the connection offline.
ConnectionState connectionState(const SystemFacts& facts);

// "Online" or "Offline".
QString connectionStatusText(const ConnectionState& state);

// The connection sentence(s) of the report, built from the flags.
QString connectionText(const ConnectionState& state);

// "D Days, H Hours, M Minutes, S Seconds" from milliseconds since boot (64 bits: no wrap after
// 49.7 days).
QString upTimeText(qint64 milliseconds);

} // namespace velt
