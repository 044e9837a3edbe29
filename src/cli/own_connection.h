#pragma once

#include <QCoroTask>

#include <functional>

namespace velt {

class ProjectWinsock;
class RunContext;

// Runs a query subcommand on a connection of its own, then waits for the connection's own steps
// to end before the connection goes.
QCoro::Task<int> runOnOwnConnection(RunContext& context, std::function<QCoro::Task<int>(ProjectWinsock&)> query);

} // namespace velt
