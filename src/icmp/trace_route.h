#pragma once

#include "icmp/echo_records.h"

#include <QCoroTask>
#include <QString>

#include <functional>

namespace velt {

class RunContext;

// One hop of a trace.
struct TraceRow {
    QString step;     // 01, 02 ... 99, 100
    QString address;  // who answered; "*" when nobody did
    QString ms;       // round-trip time; "*" when nobody answered
    QString hostname; // name, "Not Found", "Hostname Not Resolved", or "Request Timed Out"
    int icon = 0;     // latency band; 0 (none) for a hop that did not answer
    int status = 0;
};

// Echo requests with a rising time-to-live, one row per hop, until the target itself answers,
// the last time-to-live was sent, or the run is stopped.
class TraceRoute {
public:
    inline static const QString NotResolvedText = QStringLiteral("Hostname Not Resolved");
    inline static const QString NoAnswerMark = QStringLiteral("*");

    int firstTtl = 2;
    int lastTtl = 255;
    int timeoutMs = 2700;
    bool resolveHosts = false;

    std::function<void(const TraceRow&)> onRow;

    // Traces the route to a dotted-quad address or an IPv6 literal. Returns the status of the last reply, -1 for an
    // address text that is not an address (nothing sent), or 11050 when no ICMP socket could be
    // opened (no rows; openFailure() says why).
    QCoro::Task<int> run(RunContext& context, QString address, QString targetName, QString payload);

    // True when the latest run ended because the target answered.
    bool reachedTarget() const { return m_reached; }
    // Why no ICMP socket could be opened (after a run that gave 11050 without rows).
    QString openFailure() const { return m_reply.openFailure; }

private:
    EchoReply m_reply;
    bool m_reached = false;
};

} // namespace velt
