#pragma once

#include "cli/cli_command.h"

namespace velt {

// veltnt-cli localinfo: the Localhost Information page's report of this machine.
class LocalinfoCommand : public CliCommand {
public:
    QString name() const override { return QStringLiteral("localinfo"); }
    QString summary() const override;
    void addOptions(QCommandLineParser& parser) override;
    QString readOptions(const QCommandLineParser& parser) override;
    QCoro::Task<int> run(CliSession& session) override;
};

} // namespace velt
