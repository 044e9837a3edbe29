#include "query/connection_tasks.h"

#include <QCoroSignal>

namespace velt {

std::function<void(QCoro::Task<>)> ConnectionTasks::runner() {
    return [this](QCoro::Task<> task) {
        ++m_running;
        QCoro::Task<> tracked = [](QCoro::Task<> inner, ConnectionTasks* tasks) -> QCoro::Task<> {
            co_await std::move(inner);
            tasks->taskEnded();
        }(std::move(task), this);
        // Dropping the task leaves it running; it frees itself when it ends.
    };
}

void ConnectionTasks::taskEnded() {
    if (--m_running == 0)
        emit idle();
}

QCoro::Task<> ConnectionTasks::drain() {
    // Woken by the end of the last task, not by a clock: the command line's query ends with it.
    while (m_running > 0)
        co_await qCoro(this, &ConnectionTasks::idle);
}

} // namespace velt

// Meta-object code beside its class: a module linking this class needs no other (see velt_cli_module).
#include "moc_connection_tasks.cpp"
