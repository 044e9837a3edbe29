#include "cli/cli_commands.h"

#include "cli/cli_command.h"
#include "cli/ping_command.h"
#include "cli/traceroute_command.h"

namespace velt {

std::vector<std::unique_ptr<CliCommand>> makeCliCommands() {
    std::vector<std::unique_ptr<CliCommand>> commands;
    commands.push_back(std::make_unique<TracerouteCommand>());
    commands.push_back(std::make_unique<PingCommand>());
    return commands;
}

} // namespace velt
