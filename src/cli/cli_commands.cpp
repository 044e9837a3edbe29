#include "cli/cli_commands.h"

#include "cli/cli_command.h"

namespace velt {

std::vector<std::unique_ptr<CliCommand>> makeCliCommands() {
    std::vector<std::unique_ptr<CliCommand>> commands;
    return commands;
}

} // namespace velt
