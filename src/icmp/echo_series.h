#pragma once

#include "icmp/echo_records.h"

#include <QCoroTask>
#include <QString>

#include <functional>

namespace velt {

class RunContext;

// One row of a ping series.
struct PingRow {
    QString address; // the address pinged
    int bytes = 0;   // echoed payload size
    int ms = 0;      // round-trip time
    int ttl = 0;     // the time-to-live sent (read back from the shared options record)
    int status = 0;
    QString statusText; // the status in title case, as shown
    int icon = 0;       // latency band of the round-trip time
};

// A series of echo requests to one address, at the run context's pace: status texts, activity
// steps, the pause between requests, and the stop between two requests.
class EchoSeries {
public:
    // The count that marks a series without end; its attempt number stays at 1.
    static constexpr int Endless = 99999;

    struct Request {
        QString address; // dotted quad or IPv6 literal (an empty or bad text gives "bad IP format" rows)
        QString name;    // what the status line calls the host
        int count = 3;
        QString payload; // sent with its outer blanks removed
        int ttl = 255;
        QString delay; // seconds between requests as typed; its leading number counts
    };

    // Called for every request's row.
    std::function<void(const PingRow&)> onRow;

    // Runs the series. The result is false when no ICMP socket could be opened (the series then
    // stops after its first row; openFailure() says why).
    QCoro::Task<bool> run(RunContext& context, Request request);

    // The reply record of the series, one for all of its requests.
    const EchoReply& reply() const { return m_reply; }
    // Why no ICMP socket could be opened, and how to allow it (after a run that returned false).
    QString openFailure() const { return m_reply.openFailure; }

private:
    EchoReply m_reply;
};

} // namespace velt
