#pragma once

#include "net/ip_address.h"

#include <QCoroTask>

#include <functional>

namespace velt {

class ProjectWinsock;
class RunContext;

// Runs a query subcommand on a connection of its own, then waits for the connection's own steps
// to end before the connection goes.
// `choice` is the family a server name may resolve to (-4/-6).
QCoro::Task<int> runOnOwnConnection(RunContext& context, std::function<QCoro::Task<int>(ProjectWinsock&)> query,
                                    AddressChoice choice = AddressChoice::PreferV4);

} // namespace velt
