#pragma once

#include "cli/cli_command.h"

namespace velt {

class ProjectWinsock;

// veltnt-cli whois <domain>: the Whois page, on the same shared query connection.
class WhoisCommand : public CliCommand {
public:
    QString name() const override { return QStringLiteral("whois"); }
    QString summary() const override;
    QString arguments() const override { return QStringLiteral("<domain>"); }
    void addOptions(QCommandLineParser& parser) override;
    QString readOptions(const QCommandLineParser& parser) override;
    QCoro::Task<int> run(CliSession& session) override;

private:
    QCoro::Task<int> runOn(CliSession& session, ProjectWinsock& connection);
    QString m_server;
    QString m_domain;
    int m_timeoutMs = 60000;
};

} // namespace velt
