#pragma once

#include "cli/cli_command.h"

namespace velt {

// veltnt-cli ipscan <start-address> [end-octet]: the IP Scanner page's reverse look-ups over a run
// of addresses that share their first three octets, several at once unless --pace is given.
class IpscanCommand : public CliCommand {
public:
    QString name() const override { return QStringLiteral("ipscan"); }
    QString summary() const override;
    QString arguments() const override { return QStringLiteral("<start-address> [end-octet]"); }
    void addOptions(QCommandLineParser& parser) override;
    QString readOptions(const QCommandLineParser& parser) override;
    QCoro::Task<int> run(CliSession& session) override;

private:
    QString m_start;
    QString m_end;
    int m_parallel = 64;
    bool m_paced = false;
};

} // namespace velt
