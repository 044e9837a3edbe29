#include "icmp/path_cycles.h"

#include "core/run_context.h"
#include "icmp/echo.h"
#include "net/address_text.h"

#include <QCoroTimer>
#include <QElapsedTimer>

#include <chrono>
#include <memory>
#include <vector>

namespace velt {

namespace {

struct Slot {
    int status = 0;
    EchoReply reply;
};

QCoro::Task<> probe(RunContext& context, QString address, QString payload, int ttl, int waitMs, Slot& slot) {
    const int status =
        co_await SendEcho(address, payload, slot.reply, ttl, waitMs, [&context] { return context.cancelled(); });
    slot.status = status;
}

// Sleeps in short steps, so a stop ends the pause between cycles at once.
QCoro::Task<> pause(RunContext& context, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!context.cancelled() && clock.elapsed() < ms)
        co_await QCoro::sleepFor(std::chrono::milliseconds(std::min<qint64>(50, ms - clock.elapsed())));
}

} // namespace

QCoro::Task<bool> PathCycles::run(RunContext& context, QString address) {
    m_openFailure.clear();
    address = address.trimmed();
    if (!toolAddress(address))
        co_return false;

    int probeUpTo = lastTtl;
    for (int cycle = 1; (cycles == Endless || cycle <= cycles) && !context.cancelled(); ++cycle) {
        std::vector<std::unique_ptr<Slot>> requests;
        std::vector<QCoro::Task<>> tasks;
        for (int ttl = 1; ttl <= probeUpTo; ++ttl) {
            requests.push_back(std::make_unique<Slot>());
            // A task runs until its first wait when it is made: every request is out before the
            // first answer is read.
            tasks.push_back(probe(context, address, payload, ttl, waitMs, *requests.back()));
        }
        for (QCoro::Task<>& task : tasks)
            co_await task;
        if (context.cancelled())
            break;

        QList<PathProbe> probes;
        for (int i = 0; i < int(requests.size()); ++i) {
            const Slot& slot = *requests[size_t(i)];
            if (slot.status == EchoStatus::GeneralFailure && !slot.reply.openFailure.isEmpty()) {
                m_openFailure = slot.reply.openFailure;
                co_return false;
            }
            PathProbe p;
            p.ttl = i + 1;
            p.answered = slot.status != EchoStatus::TimedOut && slot.reply.icmpType >= 0;
            if (p.answered) {
                p.address = slot.reply.addressText();
                p.micros = slot.reply.roundTripMicros;
                p.final = slot.reply.destinationUnreachable() ||
                          (slot.status == EchoStatus::Success && answeredByTarget(slot.reply, address));
                if (p.final)
                    probeUpTo = std::min(probeUpTo, p.ttl);
            }
            probes.append(p);
        }
        if (onCycle)
            onCycle(cycle, probes);
        co_await context.activityTick();
        if (cycles == Endless || cycle < cycles)
            co_await pause(context, intervalMs);
    }
    co_return true;
}

} // namespace velt
