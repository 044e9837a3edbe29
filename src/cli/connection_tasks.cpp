#include "cli/connection_tasks.h"

#include "query/project_winsock.h"

#include <QCoroTimer>
#include <QElapsedTimer>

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

QCoro::Task<> ConnectionTasks::drain(int limitMs) {
    QElapsedTimer waited;
    waited.start();
    while (m_running > 0 && waited.elapsed() < limitMs)
        co_await QCoro::sleepFor(std::chrono::milliseconds(10));
}

QCoro::Task<int> runOnOwnConnection(RunContext& context, std::function<QCoro::Task<int>(ProjectWinsock&)> query) {
    ProjectWinsock connection(context);
    ConnectionTasks tasks;
    connection.setTaskRunner(tasks.runner());
    QCoro::Task<int> running = query(connection);
    const int status = co_await std::move(running);
    QCoro::Task<> drained = tasks.drain(5000);
    co_await std::move(drained);
    co_return status;
}

} // namespace velt
