#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>

namespace velt {

class RunContext;

// One probe of a hop as the classic traceroute shows it.
struct HopProbe {
    bool answered = false;
    QString address;   // who answered
    qint64 micros = 0; // round trip
    QString mark;      // "!H", "!N", "!P", "!X", "!F" ... for an unreachable answer; empty otherwise
};

struct TraceHop {
    int ttl = 0;
    QList<HopProbe> probes;
    bool final = false; // the target answered, or a router said it is unreachable: the trace ends here
};

// The trace of the command line, as `traceroute -I` makes it: several probes per time-to-live
// from 1, a window of probes in flight at once in time-to-live order, every hop handed on in
// order once all its probes are known, and an end at the first hop where the target answers or a
// router reports it unreachable.
class HopTrace {
public:
    int firstTtl = 1;
    int lastTtl = 30;
    int probesPerHop = 3;
    int waitMs = 5000;    // how long each probe waits for its answer
    int maxInFlight = 16; // as traceroute's default number of simultaneous probes
    QString payload;

    std::function<void(const TraceHop&)> onHop;

    // False when no ICMP socket could be opened (openFailure() says why) or the address is neither
    // a dotted quad nor an IPv6 literal; true when the trace ran, whether or not it reached the target.
    QCoro::Task<bool> run(RunContext& context, QString address);

    bool reachedTarget() const { return m_reached; }
    QString openFailure() const { return m_openFailure; }

    // The mark traceroute shows for an ICMP destination-unreachable code, and for an ICMPv6 one.
    static QString unreachableMark(int icmpCode);
    static QString unreachableMark6(int icmpCode);

private:
    bool m_reached = false;
    QString m_openFailure;
};

} // namespace velt
