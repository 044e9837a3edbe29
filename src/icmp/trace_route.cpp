#include "icmp/trace_route.h"

#include "core/run_context.h"
#include "core/text_services.h"
#include "icmp/awaited_lookups.h"
#include "icmp/echo.h"
#include "net/address_text.h"

#include <QCoroTimer>

#include <chrono>

namespace velt {

QCoro::Task<int> TraceRoute::run(RunContext& context, QString address, QString targetName, QString payload) {
    m_reached = false;
    context.setStatus(QStringLiteral("Tracing Route To ") + targetName);
    if (!toolAddress(address))
        co_return EchoStatus::BadIpFormat;

    int hop = 0;
    for (int ttl = firstTtl; ttl <= lastTtl && !context.cancelled(); ++ttl) {
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        co_await context.activityTick();
        const int status = co_await SendEcho(address, payload, m_reply, ttl, timeoutMs);
        co_await context.activityTick();
        if (status == EchoStatus::GeneralFailure && !m_reply.openFailure.isEmpty())
            break; // no socket: nothing to list
        ++hop;

        TraceRow row;
        row.step = QStringLiteral("%1").arg(hop, 2, 10, QLatin1Char('0'));
        row.status = status;
        if (status == EchoStatus::TimedOut) {
            // Nobody answered: say so rather than repeat the hop before.
            row.address = NoAnswerMark;
            row.ms = NoAnswerMark;
            row.hostname = ProperCase(EchoStatusText(status));
        } else {
            row.address = m_reply.addressText();
            row.ms = QString::number(m_reply.RoundTripTime);
            row.icon = ResponseIconIndex(m_reply.RoundTripTime);
            m_reached = answeredByTarget(m_reply, address);
            row.hostname = NotResolvedText;
            if (resolveHosts) // (a co_await inside ?: is miscompiled by GCC 12)
                row.hostname = co_await icmp_lookups::quietNameOf(context, row.address);
        }
        if (onRow)
            onRow(row);
        if (m_reached)
            break;
    }
    co_await context.activityTick();
    co_return m_reply.Status;
}

} // namespace velt
