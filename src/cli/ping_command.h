#pragma once

#include "cli/cli_command.h"

namespace velt {

// veltnt-cli ping <host>: the Ping page's series of echo requests.
class PingCommand : public CliCommand {
public:
    QString name() const override { return QStringLiteral("ping"); }
    QString summary() const override;
    QString arguments() const override { return QStringLiteral("<host>"); }
    void addOptions(QCommandLineParser& parser) override;
    QString readOptions(const QCommandLineParser& parser) override;
    QCoro::Task<int> run(CliSession& session) override;

private:
    QString m_host;
    QString m_countText;
    int m_count = 3;
    QString m_text;
    QString m_delay;
    int m_ttl = 255;
};

} // namespace velt
