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
    return commandsOf<DnsCommand, IpscanCommand, TracerouteCommand, PingCommand, WhoisCommand, FingerCommand,
                      PortscanCommand, TimeCommand, QodCommand, LocalinfoCommand, NetbiosCommand>();
}

} // namespace velt
