#pragma once

#include "cli/cli_command.h"
#include "net/ip_address.h"

namespace velt {

// veltnt-cli traceroute <host>: as `traceroute -I` (time-to-live from 1, several probes per hop,
// marks for unreachable answers, an end at the target or the first unreachable). The report
// format and --pace give the Traceroute page's own rows instead (first time-to-live 2, one probe).
// With --cycles or --watch it keeps sending, as mtr does, and prints each hop's loss and round-trip
// statistics.
class TracerouteCommand : public CliCommand {
public:
    QString name() const override { return QStringLiteral("traceroute"); }
    QString summary() const override;
    QString arguments() const override { return QStringLiteral("<host>"); }
    void addOptions(QCommandLineParser& parser) override;
    QString readOptions(const QCommandLineParser& parser) override;
    QCoro::Task<int> run(CliSession& session) override;

private:
    QCoro::Task<int> runClassic(CliSession& session, QString address);
    QCoro::Task<int> runPageRows(CliSession& session, QString address);
    QCoro::Task<int> runCycles(CliSession& session, QString address);

    QString m_host;
    AddressChoice m_choice = AddressChoice::PreferV4;
    bool m_numeric = false;
    int m_maxHops = 30;
    int m_queries = 3;
    int m_simultaneous = 16;
    int m_waitMs = 5000;
    bool m_pageRows = false;
    bool m_paced = false;
    int m_cycles = 0; // path statistics over this many cycles; 0: none (or endless with --watch)
    bool m_watch = false;
    int m_intervalMs = 1000;
};

} // namespace velt
