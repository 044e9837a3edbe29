#pragma once

#include "core/run_context.h"
#include "query/query_end.h"

#include <QCoroTask>
#include <QCoroTimer>
#include <QElapsedTimer>
#include <QObject>

#include <chrono>
#include <memory>
#include <optional>

namespace velt {

// Watches a query of the shared connection from before its start: how it ended, once it has.
// Connected before the start, so an end that comes at once is never missed.
template <typename Query> class QueryEndWatch {
public:
    explicit QueryEndWatch(Query& query) : m_end(std::make_shared<std::optional<QueryEnd>>()) {
        QObject::connect(&query, &Query::stopped, &query, [end = m_end](QueryEnd how) {
            if (!*end)
                *end = how;
        });
    }

    // Waits until the query ended, the run was stopped or timeoutMs passed (nullopt for the last
    // two). The wait ends a few event-loop rounds after the end, so the code that said so has
    // finished its own steps first.
    QCoro::Task<std::optional<QueryEnd>> wait(RunContext& context, int timeoutMs) {
        QElapsedTimer clock;
        clock.start();
        while (!*m_end && !context.cancelled() && clock.elapsed() < timeoutMs)
            co_await QCoro::sleepFor(std::chrono::milliseconds(10));
        co_await QCoro::sleepFor(std::chrono::milliseconds(10));
        co_return *m_end;
    }

private:
    std::shared_ptr<std::optional<QueryEnd>> m_end;
};

} // namespace velt
