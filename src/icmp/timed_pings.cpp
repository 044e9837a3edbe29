#include "icmp/timed_pings.h"

#include "core/run_context.h"
#include "icmp/echo.h"

#include <QCoroTimer>
#include <QElapsedTimer>
#include <QTimer>

#include <cmath>
#include <deque>
#include <memory>

namespace velt {

void PingStatistics::add(const TimedPing& ping) {
    if (ping.status == EchoStatus::Success) {
        const double ms = ping.reply.roundTripMicros / 1000.0;
        minMs = received == 0 ? ms : std::min(minMs, ms);
        maxMs = received == 0 ? ms : std::max(maxMs, ms);
        ++received;
        m_sum += ms;
        m_sumSquares += ms * ms;
        avgMs = m_sum / received;
        mdevMs = std::sqrt(std::max(0.0, m_sumSquares / received - avgMs * avgMs));
    } else if (ping.reply.icmpType > 0) {
        ++errors;
    }
}

QStringList PingStatistics::lines() const {
    const double loss = transmitted ? (transmitted - received) * 100.0 / transmitted : 0.0;
    QString counts = QStringLiteral("%1 packets transmitted, %2 received, ").arg(transmitted).arg(received);
    if (errors)
        counts += QStringLiteral("+%1 errors, ").arg(errors);
    counts += QStringLiteral("%1% packet loss, time %2ms").arg(loss, 0, 'g', 6).arg(elapsedMs);
    QStringList out{counts};
    if (received)
        out.append(QStringLiteral("rtt min/avg/max/mdev = %1/%2/%3/%4 ms")
                       .arg(minMs, 0, 'f', 3)
                       .arg(avgMs, 0, 'f', 3)
                       .arg(maxMs, 0, 'f', 3)
                       .arg(mdevMs, 0, 'f', 3));
    return out;
}

namespace {

struct Request {
    TimedPing ping;
    bool done = false;
    QCoro::Task<> task;
};

QCoro::Task<> send(RunContext& context, QString address, QString payload, int ttl, int waitMs, Request& request,
                   QTimer& wake) {
    request.ping.status = co_await SendEcho(address, payload, request.ping.reply, ttl, waitMs,
                                            [&context] { return context.cancelled(); });
    request.done = true;
    wake.start(0); // the driver hands it on at once
}

} // namespace

QCoro::Task<bool> TimedPings::run(RunContext& context) {
    m_openFailure.clear();
    m_sent = 0;
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    QElapsedTimer clock;
    clock.start();

    std::deque<std::unique_ptr<Request>> inFlight;
    int sent = 0;
    qint64 nextSendMs = 0;
    bool sending = true;
    bool opened = true;
    for (;;) {
        // Hand on what finished, in the order it finished; a finished request leaves the queue.
        for (auto it = inFlight.begin(); it != inFlight.end();) {
            Request& request = **it;
            if (!request.done) {
                ++it;
                continue;
            }
            co_await request.task; // already over: frees its frame
            if (request.ping.status == EchoStatus::GeneralFailure && !request.ping.reply.openFailure.isEmpty()) {
                m_openFailure = request.ping.reply.openFailure;
                opened = false;
                sending = false;
            } else if (onFinished && !context.cancelled()) {
                onFinished(request.ping);
            }
            it = inFlight.erase(it);
        }
        if (context.cancelled() || (count != Endless && sent >= count))
            sending = false;
        if (sending && clock.elapsed() >= nextSendMs) {
            auto request = std::make_unique<Request>();
            request->ping.sequence = ++sent;
            Request& r = *request;
            inFlight.push_back(std::move(request));
            r.task = send(context, address, payload, ttl, waitMs, r, wake);
            m_sent = sent;
            nextSendMs += intervalMs;
            continue;
        }
        if (!sending && inFlight.empty())
            break;
        // Sleep until the next send or the next answer; a stop is noticed within a tenth of a second.
        qint64 sleepMs = 100;
        if (sending)
            sleepMs = std::min(sleepMs, std::max<qint64>(0, nextSendMs - clock.elapsed()));
        if (!wake.isActive())
            wake.start(int(sleepMs));
        co_await wake;
    }
    co_return opened;
}

} // namespace velt
