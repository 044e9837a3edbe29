#include "cli/cli_commands.h"

#include "cli/cli_command.h"
#include "cli/dns_command.h"
#include "cli/finger_command.h"
#include "cli/ipscan_command.h"
#include "cli/localinfo_command.h"
#include "cli/netbios_command.h"
#include "cli/ping_command.h"
#include "cli/portscan_command.h"
#include "cli/qod_command.h"
#include "cli/time_command.h"
#include "cli/traceroute_command.h"
#include "cli/whois_command.h"

namespace velt {

std::vector<std::unique_ptr<CliCommand>> makeCliCommands() {
    std::vector<std::unique_ptr<CliCommand>> commands;
    commands.push_back(std::make_unique<DnsCommand>());
    commands.push_back(std::make_unique<IpscanCommand>());
    commands.push_back(std::make_unique<TracerouteCommand>());
    commands.push_back(std::make_unique<PingCommand>());
    commands.push_back(std::make_unique<WhoisCommand>());
    commands.push_back(std::make_unique<FingerCommand>());
    commands.push_back(std::make_unique<PortscanCommand>());
    commands.push_back(std::make_unique<TimeCommand>());
    commands.push_back(std::make_unique<QodCommand>());
    commands.push_back(std::make_unique<LocalinfoCommand>());
    commands.push_back(std::make_unique<NetbiosCommand>());
    return commands;
}

} // namespace velt
