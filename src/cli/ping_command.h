#pragma once

#include "cli/cli_command.h"
#include "net/ip_address.h"

namespace velt {

// veltnt-cli ping <host>: as iputils ping (a request every interval, one line per reply, the
// closing statistics). The report format and --pace give the Ping page's own series and rows.
class PingCommand : public CliCommand {
public:
    QString name() const override { return QStringLiteral("ping"); }
    QString summary() const override;
    QString arguments() const override { return QStringLiteral("<host>"); }
    void addOptions(QCommandLineParser& parser) override;
    QString readOptions(const QCommandLineParser& parser) override;
    QCoro::Task<int> run(CliSession& session) override;

private:
    QCoro::Task<int> runClassic(CliSession& session, QString address);
    QCoro::Task<int> runPageRows(CliSession& session, QString address);

    QString m_host;
    AddressChoice m_choice = AddressChoice::PreferV4;
    int m_count = 0; // 0: until stopped
    double m_intervalSeconds = 1.0;
    int m_waitMs = 10000;
    int m_ttl = 64;
    QString m_payload;
    bool m_pageRows = false;
};

} // namespace velt
