#pragma once

#include "core/tool_deadlines.h"
#include "net/ip_address.h"

#include <QCoroTask>
#include <QString>

namespace velt {

class RunContext;

// Limits of one finger exchange. The reads stay at most 20 bytes each, with an activity step after
// every one; the limits make sure that a server that talks without end, or goes quiet without
// closing, cannot hold the page for ever.
struct FingerLimits {
    int connectTimeoutMs = 20000;          // the connect may take this long
    int sendTimeoutMs = 20000;             // the request must be on its way within this
    int idleTimeoutMs = LongestToolWaitMs; // longest silence of the server before the answer ends
    qsizetype answerCap = 32 * 1024;       // bytes kept; at the window's pace this is over a minute
    int readSize = 20;                     // bytes per read
};

// Asks the finger server of the host about the user: the user name and CR LF, then everything the
// server sends until it closes. Returns the answer (bytes as characters, one each), or the message
// that says why there is none: "Unknown Host: " + host, "Cannot Create Socket.",
// "Cannot Connect to Finger Server." CR LF + error text, "Cannot Send Request." CR LF + error number
// and text. Every wait is awaited; the window is served throughout.
// `choice`: the family a host name may resolve to (IPv4 first, then IPv6, by default).
QCoro::Task<QString> FingerLookup(RunContext& context, QString user, QString host, FingerLimits limits = {},
                                  AddressChoice choice = AddressChoice::PreferV4);

} // namespace velt
