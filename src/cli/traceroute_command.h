#pragma once

#include "cli/cli_command.h"

namespace velt {

// veltnt-cli traceroute <host>: the Traceroute page. Every time-to-live is probed at once unless
// --pace is given.
class TracerouteCommand : public CliCommand {
public:
    QString name() const override { return QStringLiteral("traceroute"); }
    QString summary() const override;
    QString arguments() const override { return QStringLiteral("<host>"); }
    void addOptions(QCommandLineParser& parser) override;
    QString readOptions(const QCommandLineParser& parser) override;
    QCoro::Task<int> run(CliSession& session) override;

private:
    QString m_host;
    bool m_resolve = false;
    int m_maxHops = 30;
    int m_timeoutMs = 2700;
    bool m_paced = false;
};

} // namespace velt
