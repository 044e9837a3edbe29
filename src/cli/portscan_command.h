#pragma once

#include "cli/cli_command.h"

namespace velt {

// veltnt-cli portscan [host]: the Port Scanner page. Without a host the local machine is scanned,
// as the page's "Local" choice does. Many connects in flight unless --pace is given.
class PortscanCommand : public CliCommand {
public:
    QString name() const override { return QStringLiteral("portscan"); }
    QString summary() const override;
    QString arguments() const override { return QStringLiteral("[host]"); }
    void addOptions(QCommandLineParser& parser) override;
    QString readOptions(const QCommandLineParser& parser) override;
    QCoro::Task<int> run(CliSession& session) override;

private:
    QString m_host; // empty: local scan
    int m_begin = 1;
    int m_end = 65530;
    int m_timeoutMs = 500;
    int m_parallel = 256;
    bool m_openOnly = false;
    bool m_probePrinters = false;
    bool m_paced = false;
};

} // namespace velt
