#include "query/connection_tasks.h"

#include <QCoroTimer>

#include <chrono>

namespace velt {

std::function<void(QCoro::Task<>)> ConnectionTasks::runner() {
    return [this](QCoro::Task<> task) {
        ++m_running;
        QCoro::Task<> tracked = [](QCoro::Task<> inner, int* running) -> QCoro::Task<> {
            co_await std::move(inner);
            --*running;
        }(std::move(task), &m_running);
        // Dropping the task leaves it running; it frees itself when it ends.
    };
}

QCoro::Task<> ConnectionTasks::drain() {
    while (m_running > 0)
        co_await QCoro::sleepFor(std::chrono::milliseconds(10));
}

} // namespace velt
