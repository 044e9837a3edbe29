#include "cli/cli_commands.h"

#include "cli/cli_command.h"
#include "cli/dns_command.h"
#include "cli/ipscan_command.h"

namespace velt {

// The name tools' module: DNS queries and the reverse sweep need the resolver (ldns), not Qt
// Network and what it brings.
std::vector<std::unique_ptr<CliCommand>> makeCliCommands() {
    return commandsOf<DnsCommand, IpscanCommand>();
}

} // namespace velt
