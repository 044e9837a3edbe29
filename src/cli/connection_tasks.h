#pragma once

#include <QCoroTask>

#include <functional>

namespace velt {

// The steps a query connection runs on its own (the finish after the server closed) belong to the
// command that made it: the command waits for them before the connection goes, so that none is left
// suspended on a connection that no longer exists when the program ends.
class ConnectionTasks {
public:
    std::function<void(QCoro::Task<>)> runner();
    // Returns once every task handed to the runner has ended, or after the limit.
    QCoro::Task<> drain(int limitMs);

private:
    int m_running = 0;
};

class ProjectWinsock;
class RunContext;

// Runs a query subcommand on a connection of its own, then waits (a few seconds at most) for the
// connection's own steps before the connection goes.
QCoro::Task<int> runOnOwnConnection(RunContext& context, std::function<QCoro::Task<int>(ProjectWinsock&)> query);

} // namespace velt
