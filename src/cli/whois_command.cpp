#include "cli/whois_command.h"

#include "cli/answer_lines.h"
#include "cli/cli_options.h"
#include "cli/cli_run_context.h"
#include "cli/cli_session.h"
#include "cli/own_connection.h"
#include "cli/query_wait.h"
#include "cli/result_printer.h"
#include "core/text_services.h"
#include "net/winsock_codes.h"
#include "query/project_winsock.h"
#include "query/whois_query.h"
#include "query/whois_referral.h"
#include "reports/report_layouts.h"

#include <QCommandLineParser>

namespace velt {

namespace {
const QStringList Columns{QStringLiteral("Whois Server"), QStringLiteral("Whois Domain"), QStringLiteral("Answer")};
} // namespace

QString WhoisCommand::summary() const {
    return QStringLiteral("A domain or address looked up on whois servers (TCP port 43): the IANA server first, "
                          "then the servers its answers refer to, as whois(1) does.");
}

void WhoisCommand::addOptions(QCommandLineParser& parser) {
    parser.addPositionalArgument(QStringLiteral("domain"), QStringLiteral("The domain (or address) to ask about."),
                                 QStringLiteral("<domain>"));
    parser.addOption(QCommandLineOption({QStringLiteral("s"), QStringLiteral("server")},
                                        QStringLiteral("Ask this whois server only, following no referral (default: "
                                                       "the IANA server, then up to two servers its answers refer "
                                                       "to)."),
                                        QStringLiteral("host")));
    parser.addOption(
        QCommandLineOption(QStringLiteral("no-follow"), QStringLiteral("Stop after the first server's answer.")));
    parser.addOption(cli_options::valued({QStringLiteral("iana-server")},
                                         QStringLiteral("The server a chain of referrals starts at (for tests and "
                                                        "debugging)."),
                                         QStringLiteral("host"), IanaServer));
    parser.addOption(cli_options::valued({QStringLiteral("t"), QStringLiteral("timeout")},
                                         QStringLiteral("Longest wait for each server's whole answer, in "
                                                        "milliseconds."),
                                         QStringLiteral("ms"), QStringLiteral("60000")));
    cli_options::addFamilyOptions(parser);
}

QString WhoisCommand::readOptions(const QCommandLineParser& parser) {
    QString error;
    const auto domain = cli_options::single(parser, QStringLiteral("domain"), error);
    if (!domain)
        return error;
    m_server = parser.isSet(QStringLiteral("server")) ? parser.value(QStringLiteral("server")) : QString();
    if (parser.isSet(QStringLiteral("server")) && isBlankHost(m_server))
        return QStringLiteral("Must Specify A Hostname or IP Address!");
    m_ianaServer = parser.value(QStringLiteral("iana-server")).trimmed();
    if (m_ianaServer.isEmpty())
        return QStringLiteral("--iana-server takes a host name or address, not an empty text");
    const auto timeout = cli_options::integer(parser, QStringLiteral("timeout"), 1, 3600000, error);
    if (!timeout)
        return error;
    const auto family = cli_options::family(parser, error);
    if (!family)
        return error;
    m_choice = *family;
    m_domain = *domain;
    m_timeoutMs = *timeout;
    m_follow = !parser.isSet(QStringLiteral("no-follow")) && !parser.isSet(QStringLiteral("server"));
    return QString();
}

QCoro::Task<int> WhoisCommand::run(CliSession& session) {
    const bool report = session.printer.format() == OutputFormat::Report;
    return runOnOwnConnection(
        session.context,
        [this, &session, report](ProjectWinsock& connection) {
            return report ? runReport(session, connection) : runChain(session, connection);
        },
        m_choice);
}

QCoro::Task<std::optional<QString>> WhoisCommand::ask(CliSession& session, WhoisQuery& query, QString server,
                                                      quint16 port, QString referredBy) {
    QueryEndWatch<WhoisQuery> watch(query);
    QCoro::Task<> start = query.start(server, m_domain, port);
    co_await std::move(start);
    const std::optional<QueryEnd> end = co_await watch.wait(session.context, m_timeoutMs);
    // After the first server, the message says which server of the chain failed; the answers
    // printed above are what was found.
    const QString referred = referredBy.isEmpty() ? QString() : QStringLiteral(" (referred to by %1)").arg(referredBy);
    if (!end) {
        QCoro::Task<> cancel = query.cancel();
        co_await std::move(cancel);
        session.failure(session.context.cancelled()
                            ? QStringLiteral("stopped")
                            : QStringLiteral("no whole answer from %1 within %2 ms").arg(server).arg(m_timeoutMs) +
                                  referred);
        co_return std::nullopt;
    }
    if (*end != QueryEnd::ServerClosed) {
        session.failure(referredBy.isEmpty()
                            ? session.context.lastStatus()
                            : QStringLiteral("%1 from %2%3").arg(session.context.lastStatus(), server, referred));
        co_return std::nullopt;
    }
    co_return query.text();
}

QCoro::Task<int> WhoisCommand::runReport(CliSession& session, ProjectWinsock& connection) {
    // The page asks one server; without --server that is where a chain would start.
    const QString server = m_server.isEmpty() ? m_ianaServer : m_server;
    session.printer.begin(reports::whois(server, m_domain, QString()), Columns);
    WhoisQuery query(connection);
    const std::optional<QString> answer = co_await ask(session, query, server, WhoisQuery::Port, QString());
    if (!answer)
        co_return isNameResolutionError(query.failureCode()) ? UnknownHostStatus : 1;
    session.printer.body(reports::whois(server, m_domain, *answer), {server.trimmed(), m_domain.trimmed(), *answer});
    co_return 0;
}

QCoro::Task<int> WhoisCommand::runChain(CliSession& session, ProjectWinsock& connection) {
    ResultPrinter& printer = session.printer;
    const bool text = printer.format() == OutputFormat::Text;
    if (!text)
        printer.begin(PageReport{}, Columns);
    WhoisQuery query(connection);
    WhoisReferral next{m_server.isEmpty() ? m_ianaServer : m_server.trimmed(), WhoisQuery::Port};
    QStringList asked; // "host" or "host:port", lower case
    QString previous;
    for (int step = 1;; ++step) {
        const QString server = next.text();
        const std::optional<QString> answer = co_await ask(session, query, next.host, next.port, previous);
        // A server the user named that does not resolve is an unknown host; a referral to one is
        // a failure of the chain.
        if (!answer)
            co_return step == 1 && isNameResolutionError(query.failureCode()) ? UnknownHostStatus : 1;
        asked.append(server.toLower());
        if (text) {
            if (step > 1)
                printer.line(QString());
            printer.line(u'[' + server + u']');
            for (const QString& line : answer_lines::split(*answer))
                printer.line(line);
        } else {
            printer.typedRow({server, m_domain.trimmed(), *answer});
        }
        if (!m_follow)
            co_return 0;
        const std::optional<WhoisReferral> referral = WhoisReferral::find(*answer);
        // A registrar often names itself as the registrar's whois server: that is the end.
        if (!referral || referral->text().toLower() == server.toLower())
            co_return 0;
        if (asked.contains(referral->text().toLower())) {
            session.failure(QStringLiteral("%1 refers back to %2, asked before: the referrals end in a loop here")
                                .arg(server, referral->text()));
            co_return 0;
        }
        if (step == MaxServers) {
            session.failure(QStringLiteral("%1 refers on to %2: not asked, %3 servers are the most followed")
                                .arg(server, referral->text())
                                .arg(MaxServers));
            co_return 0;
        }
        previous = server;
        next = *referral;
    }
}

} // namespace velt
