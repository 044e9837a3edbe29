#include "icmp/echo_series.h"

#include "core/run_context.h"
#include "core/text_services.h"
#include "icmp/echo.h"

#include <QCoroTimer>

#include <chrono>

namespace velt {

QCoro::Task<bool> EchoSeries::run(RunContext& context, Request request) {
    const QString payload = request.payload.trimmed();
    const double delay = leadingNumber(request.delay);
    int attempt = 1;
    while (attempt <= request.count && !context.cancelled()) {
        context.setStatus(QStringLiteral("Pinging %1 (Attempt %2)").arg(request.name).arg(attempt));
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        co_await context.activityTick();
        const int status = co_await SendEcho(request.address, payload, m_reply, request.ttl);
        co_await context.activityTick();

        PingRow row;
        row.address = request.address;
        row.bytes = m_reply.DataSize;
        row.ms = m_reply.RoundTripTime;
        row.ttl = m_reply.Options.Ttl;
        row.status = status;
        row.statusText = ProperCase(EchoStatusText(status));
        row.icon = ResponseIconIndex(m_reply.RoundTripTime);
        if (onRow)
            onRow(row);
        // Without a socket every further request would fail the same way.
        if (status == EchoStatus::GeneralFailure && !m_reply.openFailure.isEmpty())
            co_return false;

        if (delay > 0) {
            context.setStatus(QStringLiteral("Delaying For %1 Seconds...").arg(request.delay.trimmed()));
            co_await context.waitSeconds(delay);
        }
        if (request.count != Endless)
            ++attempt;
    }
    co_return true;
}

} // namespace velt
