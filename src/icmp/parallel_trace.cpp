#include "icmp/parallel_trace.h"

#include "core/run_context.h"
#include "core/text_services.h"
#include "icmp/awaited_lookups.h"
#include "icmp/echo.h"
#include "net/address_text.h"

#include <memory>
#include <vector>

namespace velt {

namespace {

struct Hop {
    int status = 0;
    EchoReply reply;
    QString name;
};

// One time-to-live: its request, and its name look-up when asked for, both off on their own.
QCoro::Task<> probe(RunContext& context, QString address, QString payload, int ttl, int timeoutMs, bool resolve,
                    Hop& hop) {
    const int status = co_await SendEcho(address, payload, hop.reply, ttl, timeoutMs);
    hop.status = status;
    if (resolve && status != EchoStatus::TimedOut) {
        const QString from = hop.reply.addressText();
        const QString name = co_await icmp_lookups::quietNameOf(context, from);
        hop.name = name;
    }
}

} // namespace

QCoro::Task<int> ParallelTrace::run(RunContext& context, QString address, QString targetName, QString payload) {
    m_reached = false;
    context.setStatus(QStringLiteral("Tracing Route To ") + targetName);
    if (!toolAddress(address))
        co_return EchoStatus::BadIpFormat;

    // Every request leaves now; QCoro tasks run until their first wait when they are made.
    const int count = std::max(0, lastTtl - firstTtl + 1);
    std::vector<std::unique_ptr<Hop>> hops;
    std::vector<QCoro::Task<>> probes;
    hops.reserve(static_cast<size_t>(count));
    probes.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        hops.push_back(std::make_unique<Hop>());
        probes.push_back(probe(context, address, payload, firstTtl + i, timeoutMs, resolveHosts, *hops.back()));
    }
    co_await context.activityTick();

    int lastStatus = EchoStatus::Success;
    bool listing = true;
    for (int i = 0; i < count; ++i) {
        // Every probe is awaited, also after the target or a stop, so none outlives its hop.
        co_await probes[static_cast<size_t>(i)];
        if (!listing)
            continue;
        const Hop& hop = *hops[static_cast<size_t>(i)];
        if (hop.status == EchoStatus::GeneralFailure && !hop.reply.openFailure.isEmpty()) {
            m_openFailure = hop.reply.openFailure;
            listing = false; // no socket: nothing to list
            lastStatus = hop.status;
            continue;
        }
        TraceRow row;
        row.step = QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        row.status = hop.status;
        if (hop.status == EchoStatus::TimedOut) {
            row.address = TraceRoute::NoAnswerMark;
            row.ms = TraceRoute::NoAnswerMark;
            row.hostname = ProperCase(EchoStatusText(hop.status));
        } else {
            row.address = hop.reply.addressText();
            row.ms = QString::number(hop.reply.RoundTripTime);
            row.icon = ResponseIconIndex(hop.reply.RoundTripTime);
            m_reached = answeredByTarget(hop.reply, address);
            row.hostname = resolveHosts ? hop.name : TraceRoute::NotResolvedText;
        }
        lastStatus = hop.status;
        if (onRow)
            onRow(row);
        if (m_reached || context.cancelled())
            listing = false;
    }
    co_await context.activityTick();
    co_return lastStatus;
}

} // namespace velt
