#include "icmp/hop_trace.h"

#include "core/run_context.h"
#include "icmp/echo.h"
#include "net/address_text.h"

#include <deque>
#include <memory>

namespace velt {

namespace {

struct Slot {
    int ttl = 0;
    int status = 0;
    EchoReply reply;
    QCoro::Task<> task;
};

QCoro::Task<> probe(RunContext& context, QString address, QString payload, int ttl, int waitMs, Slot& slot) {
    const int status =
        co_await SendEcho(address, payload, slot.reply, ttl, waitMs, [&context] { return context.cancelled(); });
    slot.status = status;
}

} // namespace

QString HopTrace::unreachableMark(int code) {
    switch (code) {
    case 0:  // network
    case 6:  // network unknown
    case 11: // network for the type of service
        return QStringLiteral("!N");
    case 1:  // host
    case 7:  // host unknown
    case 12: // host for the type of service
        return QStringLiteral("!H");
    case 2:
        return QStringLiteral("!P");
    case 3: // the port: the host itself answered
        return QString();
    case 4:
        return QStringLiteral("!F");
    case 5:
        return QStringLiteral("!S");
    case 9:  // network administratively prohibited
    case 10: // host administratively prohibited
    case 13: // communication administratively prohibited
        return QStringLiteral("!X");
    case 14:
        return QStringLiteral("!V");
    case 15:
        return QStringLiteral("!C");
    default:
        return QStringLiteral("!<%1>").arg(code);
    }
}

QString HopTrace::unreachableMark6(int code) {
    switch (code) {
    case 0: // no route
        return QStringLiteral("!N");
    case 1: // administratively prohibited
        return QStringLiteral("!X");
    case 2: // beyond the scope of the source address
        return QStringLiteral("!S");
    case 3: // address unreachable
        return QStringLiteral("!H");
    case 4: // the port: the host itself answered
        return QString();
    default:
        return QStringLiteral("!<%1>").arg(code);
    }
}

QCoro::Task<bool> HopTrace::run(RunContext& context, QString address) {
    m_reached = false;
    m_openFailure.clear();
    address = address.trimmed();
    if (!toolAddress(address))
        co_return false;

    const int hops = std::max(0, lastTtl - firstTtl + 1);
    const int perHop = std::max(1, probesPerHop);
    const int total = hops * perHop;
    std::deque<std::unique_ptr<Slot>> inFlight; // in time-to-live order, oldest first
    int launched = 0;
    int stopAfterTtl = lastTtl; // no probe goes out beyond the hop that ended the trace
    auto launchUpTo = [&](int inFlightLimit) {
        while (launched < total && int(inFlight.size()) < inFlightLimit) {
            const int ttl = firstTtl + launched / perHop;
            if (ttl > stopAfterTtl || context.cancelled())
                return;
            auto slot = std::make_unique<Slot>();
            slot->ttl = ttl;
            // A task runs until its first wait when it is made: the request is out now.
            slot->task = probe(context, address, payload, ttl, waitMs, *slot);
            inFlight.push_back(std::move(slot));
            ++launched;
        }
    };

    bool ok = true;
    bool listing = true;
    TraceHop hop;
    launchUpTo(std::max(1, maxInFlight));
    while (!inFlight.empty()) {
        std::unique_ptr<Slot> slot = std::move(inFlight.front());
        inFlight.pop_front();
        co_await slot->task;
        if (listing) {
            if (slot->status == EchoStatus::GeneralFailure && !slot->reply.openFailure.isEmpty()) {
                m_openFailure = slot->reply.openFailure;
                ok = false;
                listing = false;
                stopAfterTtl = 0;
            } else {
                if (hop.ttl != slot->ttl)
                    hop = TraceHop{slot->ttl, {}, false};
                HopProbe p;
                const EchoReply& r = slot->reply;
                p.answered = slot->status != EchoStatus::TimedOut && r.icmpType >= 0;
                if (p.answered) {
                    p.address = r.addressText();
                    p.micros = r.roundTripMicros;
                    if (r.destinationUnreachable()) {
                        p.mark = r.ipv6 ? unreachableMark6(r.icmpCode) : unreachableMark(r.icmpCode);
                        hop.final = true;
                    } else if (slot->status == EchoStatus::Success && answeredByTarget(r, address)) {
                        hop.final = true;
                        m_reached = true;
                    }
                }
                hop.probes.append(p);
                if (hop.probes.size() == perHop) {
                    if (onHop)
                        onHop(hop);
                    if (hop.final || context.cancelled()) {
                        listing = false;
                        stopAfterTtl = hop.ttl;
                    }
                }
            }
        }
        launchUpTo(std::max(1, maxInFlight));
    }
    co_await context.activityTick();
    co_return ok;
}

} // namespace velt
