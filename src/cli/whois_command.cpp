#include "cli/whois_command.h"

#include "cli/cli_options.h"
#include "cli/cli_run_context.h"
#include "cli/cli_session.h"
#include "cli/own_connection.h"
#include "cli/query_wait.h"
#include "cli/result_printer.h"
#include "core/text_services.h"
#include "query/project_winsock.h"
#include "query/whois_query.h"
#include "reports/report_layouts.h"
#include "settings/server_lists.h"

#include <QCommandLineParser>

namespace velt {

QString WhoisCommand::summary() const {
    return QStringLiteral("A domain looked up on a whois server (TCP port 43).");
}

void WhoisCommand::addOptions(QCommandLineParser& parser) {
    parser.addPositionalArgument(QStringLiteral("domain"), QStringLiteral("The domain to ask about."),
                                 QStringLiteral("<domain>"));
    parser.addOption(cli_options::valued({QStringLiteral("s"), QStringLiteral("server")},
                                         QStringLiteral("Whois server to ask."), QStringLiteral("host"),
                                         builtInWhoisServers().value(0)));
    parser.addOption(cli_options::valued({QStringLiteral("t"), QStringLiteral("timeout")},
                                         QStringLiteral("Longest wait for the whole answer, in milliseconds."),
                                         QStringLiteral("ms"), QStringLiteral("60000")));
}

QString WhoisCommand::readOptions(const QCommandLineParser& parser) {
    QString error;
    const auto domain = cli_options::single(parser, QStringLiteral("domain"), error);
    if (!domain)
        return error;
    m_server = parser.value(QStringLiteral("server"));
    if (isBlankHost(m_server))
        return QStringLiteral("Must Specify A Hostname or IP Address!");
    const auto timeout = cli_options::integer(parser, QStringLiteral("timeout"), 1, 3600000, error);
    if (!timeout)
        return error;
    m_domain = *domain;
    m_timeoutMs = *timeout;
    return QString();
}

QCoro::Task<int> WhoisCommand::run(CliSession& session) {
    return runOnOwnConnection(session.context,
                              [this, &session](ProjectWinsock& connection) { return runOn(session, connection); });
}

QCoro::Task<int> WhoisCommand::runOn(CliSession& session, ProjectWinsock& connection) {
    const QStringList columns{QStringLiteral("Whois Server"), QStringLiteral("Whois Domain"), QStringLiteral("Answer")};
    session.printer.begin(reports::whois(m_server, m_domain, QString()), columns);
    WhoisQuery query(connection);
    QueryEndWatch<WhoisQuery> watch(query);
    QCoro::Task<> start = query.start(m_server, m_domain);
    co_await std::move(start);
    const std::optional<QueryEnd> end = co_await watch.wait(session.context, m_timeoutMs);
    if (!end) {
        co_await query.cancel();
        session.failure(session.context.cancelled()
                            ? QStringLiteral("stopped")
                            : QStringLiteral("no whole answer from %1 within %2 ms").arg(m_server).arg(m_timeoutMs));
        co_return 1;
    }
    if (*end != QueryEnd::ServerClosed) {
        session.failure(session.context.lastStatus());
        co_return 1;
    }
    const QString answer = query.text();
    session.printer.body(reports::whois(m_server, m_domain, answer), {m_server.trimmed(), m_domain.trimmed(), answer});
    co_return 0;
}

} // namespace velt
