#include "cli/own_connection.h"

#include "query/connection_tasks.h"
#include "query/project_winsock.h"

namespace velt {

QCoro::Task<int> runOnOwnConnection(RunContext& context, std::function<QCoro::Task<int>(ProjectWinsock&)> query,
                                    AddressChoice choice) {
    ProjectWinsock connection(context);
    connection.setAddressChoice(choice);
    ConnectionTasks tasks;
    connection.setTaskRunner(tasks.runner());
    QCoro::Task<int> running = query(connection);
    const int status = co_await std::move(running);
    QCoro::Task<> drained = tasks.drain();
    co_await std::move(drained);
    co_return status;
}

} // namespace velt
