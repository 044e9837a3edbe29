#pragma once

#include "cli/cli_command.h"
#include "net/ip_address.h"

namespace velt {

class ProjectWinsock;

// veltnt-cli qod <server>: the quote of the day half of the Time And Quote page.
class QodCommand : public CliCommand {
public:
    QString name() const override { return QStringLiteral("qod"); }
    QString summary() const override;
    QString arguments() const override { return QStringLiteral("<server>"); }
    void addOptions(QCommandLineParser& parser) override;
    QString readOptions(const QCommandLineParser& parser) override;
    QCoro::Task<int> run(CliSession& session) override;

private:
    QCoro::Task<int> runOn(CliSession& session, ProjectWinsock& connection);
    QString m_server;
    AddressChoice m_choice = AddressChoice::PreferV4;
    int m_timeoutMs = 60000;
};

} // namespace velt
