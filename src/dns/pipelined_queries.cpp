#include "dns/pipelined_queries.h"

#include "core/run_context.h"
#include "dns/dns_exchange.h"
#include "net/winsock_codes.h"
#include "platform/udp_pipeline.h"

#include <QCoroSignal>
#include <QFutureWatcher>
#include <QMutex>
#include <QRandomGenerator>
#include <QtConcurrent/QtConcurrentRun>

#include <arpa/inet.h>

#include <atomic>
#include <map>
#include <memory>
#include <vector>

namespace velt {

namespace {

constexpr int NoRecovery = 11003; // the name cannot be put into a query, or the reply is no DNS message

struct Shared {
    QMutex mutex;
    std::vector<std::pair<int, DnsResolver::Outcome>> ready; // in question order
    std::atomic<bool> stop{false};
};

bool truncated(const QByteArray& reply) {
    return reply.size() > 2 && (static_cast<quint8>(reply[2]) & 0x02);
}

} // namespace

QCoro::Task<> PipelinedQueries::run(RunContext& context, QList<Question> questions) {
    auto shared = std::make_shared<Shared>();
    const IpAddress serverAddress = server;
    const quint16 serverPort = port;
    const int timeout = timeoutMs;
    const int limit = inFlight;

    auto work = [questions, shared, serverAddress, serverPort, timeout, limit]() {
        const int count = static_cast<int>(questions.size());
        // Ids run on from a random start, so those outstanding at once always differ.
        const quint16 firstId = static_cast<quint16>(QRandomGenerator::system()->bounded(65536u));
        QList<QByteArray> messages;
        std::vector<int> sent; // message position -> question index
        std::map<int, DnsResolver::Outcome> early;
        int nextIndex = 0;
        auto deliver = [&](int index, DnsResolver::Outcome&& outcome) {
            early.emplace(index, std::move(outcome));
            std::vector<std::pair<int, DnsResolver::Outcome>> inOrder;
            for (auto it = early.begin(); it != early.end() && it->first == nextIndex; it = early.erase(it)) {
                inOrder.emplace_back(it->first, std::move(it->second));
                ++nextIndex;
            }
            if (inOrder.empty())
                return;
            QMutexLocker lock(&shared->mutex);
            for (auto& entry : inOrder)
                shared->ready.push_back(std::move(entry));
        };
        for (int i = 0; i < count; ++i) {
            QByteArray message = DnsResolver::queryMessage(questions[i].name, questions[i].type, 1);
            if (message.isEmpty()) {
                deliver(i, DnsResolver::Outcome{DnsResponse(), NoRecovery});
                continue;
            }
            const quint16 id = static_cast<quint16>(firstId + messages.size());
            message[0] = static_cast<char>(id >> 8);
            message[1] = static_cast<char>(id & 0xff);
            messages.append(message);
            sent.push_back(i);
        }
        UdpPipeline pipeline;
        pipeline.server = serverAddress;
        pipeline.port = serverPort;
        pipeline.inFlight = limit;
        pipeline.timeoutMs = timeout;
        runUdpPipeline(
            pipeline, messages,
            [&](int position, const QByteArray& reply) { return answersQuery(messages[position], reply); },
            [&](UdpExchangeResult&& result) {
                // A question the stop ended before its answer is left out, as a stopped run promises.
                if (shared->stop && result.error == WSAEINTR)
                    return;
                const int index = sent[static_cast<size_t>(result.index)];
                QByteArray reply = std::move(result.reply);
                int error = result.error;
                if (error == 0 && truncated(reply)) {
                    // Too big for a datagram: the resolver's own exchange asks again over TCP.
                    const DnsExchange again =
                        exchangeDnsQuery(serverAddress, serverPort, timeout, messages[result.index]);
                    error = again.error;
                    reply = again.reply;
                }
                DnsResolver::Outcome outcome;
                outcome.error = error;
                if (error == 0) {
                    std::optional<DnsResponse> response = DnsResponse::fromWire(reply);
                    if (response)
                        outcome.response = std::move(*response);
                    else
                        outcome.error = NoRecovery;
                }
                deliver(index, std::move(outcome));
            },
            shared->stop);
    };
    QFuture<void> future = QtConcurrent::run(work);

    auto handOn = [this, shared, &questions]() {
        std::vector<std::pair<int, DnsResolver::Outcome>> outcomes;
        {
            QMutexLocker lock(&shared->mutex);
            outcomes.swap(shared->ready);
        }
        for (const auto& [index, outcome] : outcomes) {
            if (onOutcome)
                onOutcome(index, questions[index], outcome);
        }
    };
    // Answers are handed on in batches every few milliseconds; the end of the work ends the wait at
    // once, not at the next batch.
    QFutureWatcher<void> watcher;
    watcher.setFuture(future);
    while (!future.isFinished()) {
        co_await qCoro(&watcher, &QFutureWatcher<void>::finished, std::chrono::milliseconds(5));
        if (context.cancelled())
            shared->stop = true;
        handOn();
    }
    handOn();
}

} // namespace velt
