#pragma once

#include "cli/cli_command.h"
#include "net/ip_address.h"

namespace velt {

// veltnt-cli finger <user@host>: the Finger page.
class FingerCommand : public CliCommand {
public:
    QString name() const override { return QStringLiteral("finger"); }
    QString summary() const override;
    QString arguments() const override { return QStringLiteral("<user@host>"); }
    void addOptions(QCommandLineParser& parser) override;
    QString readOptions(const QCommandLineParser& parser) override;
    QCoro::Task<int> run(CliSession& session) override;

private:
    QString m_query;
    AddressChoice m_choice = AddressChoice::PreferV4;
};

} // namespace velt
