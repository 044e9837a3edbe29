#pragma once

#include <memory>
#include <vector>

namespace velt {

class CliCommand;

// Every subcommand this build offers.
std::vector<std::unique_ptr<CliCommand>> makeCliCommands();

} // namespace velt
