#pragma once

#include "icmp/echo_records.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>

namespace velt {

class RunContext;

// One request of a timed series and what came of it.
struct TimedPing {
    int sequence = 0; // 1, 2, 3 ... in the order sent
    int status = 0;   // the echo status (0: a reply)
    EchoReply reply;
};

// What the classic ping reports at its end.
struct PingStatistics {
    int transmitted = 0;
    int received = 0;
    int errors = 0; // ICMP errors (unreachable, time exceeded ...) instead of a reply
    qint64 elapsedMs = 0;
    double minMs = 0, avgMs = 0, maxMs = 0, mdevMs = 0; // over the replies; 0 when none came

    // Adds one finished request.
    void add(const TimedPing& ping);
    // "N packets transmitted, M received, [+E errors, ]X% packet loss, time Tms" and, when a reply
    // came, "rtt min/avg/max/mdev = a/b/c/d ms", as iputils ping prints them.
    QStringList lines() const;

private:
    double m_sum = 0, m_sumSquares = 0;
};

// Echo requests sent on a fixed schedule as the classic ping sends them: one every interval,
// whether or not the one before was answered, each waiting for its own answer up to its deadline
// while later ones go out. Finished requests are handed on in the order their answers came.
class TimedPings {
public:
    static constexpr int Endless = 0;

    QString address; // dotted quad or IPv6 literal
    int count = Endless;
    int intervalMs = 1000;
    int waitMs = 10000; // how long each request waits for its answer
    int ttl = 64;
    QString payload;

    std::function<void(const TimedPing&)> onFinished;

    // False when no ICMP socket could be opened (openFailure() says why). A stop of the run
    // context ends the sending and the waits.
    QCoro::Task<bool> run(RunContext& context);

    QString openFailure() const { return m_openFailure; }
    // Requests sent in the last run.
    int sent() const { return m_sent; }

private:
    QString m_openFailure;
    int m_sent = 0;
};

} // namespace velt
