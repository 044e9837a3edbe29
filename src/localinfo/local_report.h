#pragma once

#include "platform/domain_controller.h"
#include "platform/ipv4_interfaces.h"
#include "platform/ipv6_interfaces.h"
#include "platform/system_facts.h"

#include <QCoroTask>
#include <QStringList>

#include <functional>

namespace velt {

class RunContext;

// One row of the report: a name and its value.
struct ReportRow {
    QString name;
    QString value;
    bool operator==(const ReportRow&) const = default;
};

// Where the report's facts come from. The machine's own sources are the default; tests give
// fixture files (through `system`) and fixed answers. Sources that may wait on the network are
// awaited or run off the window's thread ("slow").
struct LocalReportSources {
    SystemFacts system;
    std::function<QString()> hostName;
    // The machine's own address to resolve back to a name (the address of its default route).
    std::function<QString()> primaryAddress;
    // The name of an address, awaited (the empty text when it has none).
    std::function<QCoro::Task<QString>(RunContext&, QString)> addressToHostName;
    // The local IPv4 addresses, at least one entry (empty when none was found).
    std::function<QStringList()> localAddresses;
    std::function<QList<Ipv4InterfaceAddress>()> interfaceAddresses;
    // The IPv6 addresses of the interfaces (none when not set).
    std::function<QList<Ipv6InterfaceAddress>()> ipv6Addresses;
    // The configured DNS servers.
    std::function<QStringList()> dnsServers;
    std::function<QString()> userName;
    // slow: the domain controller and its time
    std::function<DomainController()> domainController;

    // This machine's sources.
    static LocalReportSources machine();
};

// The IPv6 addresses the report lists, as text: those of up interfaces other than loopback, global
// ones first, then unique-local (fc00::/7), then link-local (fe80::/10, with their zone), each group
// in the kernel's order.
QStringList reportedIpv6Addresses(const QList<Ipv6InterfaceAddress>& interfaces);

// Builds the report of the local machine, row by row in the report's order, saying each step on
// the status line before it fetches the value. `addRow` returns false when the rows are no longer
// wanted (the report was refreshed again or its window closed); the build then ends quietly.
// The activity ends once, between the connection rows and the DNS rows.
QCoro::Task<> buildLocalReport(RunContext& context, LocalReportSources sources,
                               std::function<bool(const ReportRow&)> addRow);

} // namespace velt
