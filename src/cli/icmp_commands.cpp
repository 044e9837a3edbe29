#include "cli/cli_commands.h"

#include "cli/cli_command.h"
#include "cli/ping_command.h"
#include "cli/traceroute_command.h"

namespace velt {

std::vector<std::unique_ptr<CliCommand>> makeCliCommands() {
    return commandsOf<TracerouteCommand, PingCommand>();
}

} // namespace velt
