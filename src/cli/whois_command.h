#pragma once

#include "cli/cli_command.h"
#include "net/ip_address.h"

namespace velt {

class ProjectWinsock;
class WhoisQuery;

// veltnt-cli whois <domain>: as whois(1), the question goes to the IANA whois server first and
// follows the referrals of the answers (refer:, whois:, Registrar WHOIS Server:, ReferralServer:)
// up to three servers, printing every server's answer under a line naming it. --server asks one
// server only; the report format gives the Whois page's report for one server.
class WhoisCommand : public CliCommand {
public:
    // Servers asked at most along a chain of referrals: IANA, the registry, the registrar.
    static constexpr int MaxServers = 3;
    static inline const QString IanaServer = QStringLiteral("whois.iana.org");

    QString name() const override { return QStringLiteral("whois"); }
    QString summary() const override;
    QString arguments() const override { return QStringLiteral("<domain>"); }
    void addOptions(QCommandLineParser& parser) override;
    QString readOptions(const QCommandLineParser& parser) override;
    QCoro::Task<int> run(CliSession& session) override;

private:
    QCoro::Task<int> runReport(CliSession& session, ProjectWinsock& connection);
    QCoro::Task<int> runChain(CliSession& session, ProjectWinsock& connection);
    // Asks one server; the answer, or nothing after a failure message (empty `referredBy` for the
    // first server).
    QCoro::Task<std::optional<QString>> ask(CliSession& session, WhoisQuery& query, QString server, quint16 port,
                                            QString referredBy);

    QString m_server; // --server: this one only
    QString m_ianaServer = IanaServer;
    QString m_domain;
    AddressChoice m_choice = AddressChoice::PreferV4;
    bool m_follow = true;
    int m_timeoutMs = 60000;
};

} // namespace velt
