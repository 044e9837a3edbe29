#pragma once

#include <memory>
#include <vector>

namespace velt {

class CliCommand;

// Every subcommand this build (the front's module) offers.
std::vector<std::unique_ptr<CliCommand>> makeCliCommands();

// The list of the given subcommands, in that order: how a module's makeCliCommands says what it holds.
template <typename... Commands> std::vector<std::unique_ptr<CliCommand>> commandsOf() {
    std::vector<std::unique_ptr<CliCommand>> commands;
    (commands.push_back(std::make_unique<Commands>()), ...);
    return commands;
}

} // namespace velt
