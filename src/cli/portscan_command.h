#pragma once

#include "cli/cli_command.h"
#include "portscan/parallel_port_scan.h"
#include "portscan/port_list.h"

#include <QStringList>

namespace velt {

// veltnt-cli portscan [target ...]: a TCP connect scan as nmap -sT makes it: -p port lists, targets
// as names, addresses, last-octet runs and CIDR blocks, open ports listed with a count of the
// closed ones. Without a target the local machine is scanned, as the page's "Local" choice does.
// The report format and --pace keep the Port Scanner page's scan of one host and its rows.
class PortscanCommand : public CliCommand {
public:
    QString name() const override { return QStringLiteral("portscan"); }
    QString summary() const override;
    QString arguments() const override { return QStringLiteral("[target ...]"); }
    void addOptions(QCommandLineParser& parser) override;
    QString readOptions(const QCommandLineParser& parser) override;
    QCoro::Task<int> run(CliSession& session) override;

private:
    QCoro::Task<int> runPage(CliSession& session);
    // The fast scan with this run's limits, time-out, probe and printer rule.
    ParallelPortScan parallelScan(const CliSession& session) const;
    // One host's scan over every run of ports; false when no socket could be made.
    QCoro::Task<bool> scanHost(CliSession& session, const QString& host, const QString& address);

    QString m_host; // empty: local scan
    AddressChoice m_choice = AddressChoice::PreferV4;
    QStringList m_targets; // the hosts of every target given, in order
    QList<PortRun> m_runs;
    bool m_all = false;
    bool m_pageRows = false;
    int m_begin = 1;
    int m_end = 65530;
    int m_timeoutMs = 500;
    int m_parallel = 256;
    bool m_openOnly = false;
    bool m_probePrinters = false;
    bool m_paced = false;
};

} // namespace velt
