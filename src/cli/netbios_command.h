#pragma once

#include "cli/cli_command.h"

namespace velt {

// veltnt-cli netbios [host]: the NetBIOS window's node-status query. Unlike the window, which
// waits as long as it stays open, the command waits for the answer no longer than --timeout.
class NetbiosCommand : public CliCommand {
public:
    QString name() const override { return QStringLiteral("netbios"); }
    QString summary() const override;
    QString arguments() const override { return QStringLiteral("[host]"); }
    void addOptions(QCommandLineParser& parser) override;
    QString readOptions(const QCommandLineParser& parser) override;
    QCoro::Task<int> run(CliSession& session) override;

private:
    QString m_host;
    int m_timeoutMs = 3000;
};

} // namespace velt
