#pragma once

#include "cli/cli_command.h"

#include <QStringList>

namespace velt {

// veltnt-cli ipscan <target ...>: the names reverse look-ups find for the addresses of the targets
// (CIDR blocks, last-octet runs, addresses, or the page's "start-address end-octet"), as nmap -sL
// lists them: the hosts file first, then PTR questions pipelined to the machine's DNS server. The
// report format and --pace keep the IP Scanner page's walk over one run of addresses. With --mac the
// addresses on directly connected networks are probed first, and their hardware addresses (from
// the neighbour table) and vendors (from the IEEE list) join the names.
class IpscanCommand : public CliCommand {
public:
    QString name() const override { return QStringLiteral("ipscan"); }
    QString summary() const override;
    QString arguments() const override { return QStringLiteral("<target ...> | <start-address> [end-octet]"); }
    void addOptions(QCommandLineParser& parser) override;
    QString readOptions(const QCommandLineParser& parser) override;
    QCoro::Task<int> run(CliSession& session) override;

private:
    QString readPageForm(const QStringList& positional);
    QCoro::Task<int> runPage(CliSession& session);

    QString m_start;
    QString m_end;
    QStringList m_addresses; // every address of the targets, in order
    bool m_pageForm = false; // "start-address [end-octet]"
    int m_parallel = 64;
    bool m_paced = false;
    bool m_pageRows = false;
    bool m_mac = false;
};

} // namespace velt
