#pragma once

#include "core/run_context.h"
#include "query/query_end.h"

#include <QCoroSignal>
#include <QCoroTask>
#include <QCoroTimer>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>

namespace velt {

// Watches a query of the shared connection from before its start: how it ended, once it has.
// Connected before the start, so an end that comes at once is never missed.
template <typename Query> class QueryEndWatch {
public:
    explicit QueryEndWatch(Query& query) : m_query(&query), m_end(std::make_shared<std::optional<QueryEnd>>()) {
        QObject::connect(&query, &Query::stopped, &query, [end = m_end](QueryEnd how) {
            if (!*end)
                *end = how;
        });
    }

    // Waits until the query ended, the run was stopped or timeoutMs passed (nullopt for the last
    // two). The query's end wakes the wait at once; the clock only looks for a stop (Ctrl+C) and
    // the deadline. The wait returns one event-loop round after the end, so the code that said so
    // has finished its step first (what the connection still runs after it is drained by its owner).
    QCoro::Task<std::optional<QueryEnd>> wait(RunContext& context, int timeoutMs) {
        QElapsedTimer clock;
        clock.start();
        while (!*m_end && m_query && !context.cancelled() && clock.elapsed() < timeoutMs) {
            const qint64 left = timeoutMs - clock.elapsed();
            auto ended = qCoro(m_query.data(), &Query::stopped,
                               std::chrono::milliseconds(std::clamp<qint64>(left, 1, CancelCheckMs)));
            co_await std::move(ended);
        }
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        co_return *m_end;
    }

private:
    // How soon a stop asked while the query runs is seen.
    static constexpr qint64 CancelCheckMs = 50;

    QPointer<Query> m_query;
    std::shared_ptr<std::optional<QueryEnd>> m_end;
};

} // namespace velt
