#include "cli/qod_command.h"

#include "cli/cli_options.h"
#include "cli/cli_run_context.h"
#include "cli/cli_session.h"
#include "cli/own_connection.h"
#include "cli/query_wait.h"
#include "cli/result_printer.h"
#include "core/text_services.h"
#include "net/winsock_codes.h"
#include "query/project_winsock.h"
#include "query/quote_query.h"
#include "reports/report_layouts.h"

#include <QCommandLineParser>

namespace velt {

QString QodCommand::summary() const {
    return QStringLiteral("A quote of the day from a quote server (TCP port 17).");
}

void QodCommand::addOptions(QCommandLineParser& parser) {
    parser.addPositionalArgument(QStringLiteral("server"), QStringLiteral("Quote server to ask."),
                                 QStringLiteral("<server>"));
    parser.addOption(cli_options::valued({QStringLiteral("t"), QStringLiteral("timeout")},
                                         QStringLiteral("Longest wait for the whole quote, in milliseconds."),
                                         QStringLiteral("ms"), QStringLiteral("60000")));
    cli_options::addFamilyOptions(parser);
}

QString QodCommand::readOptions(const QCommandLineParser& parser) {
    QString error;
    const auto server = cli_options::single(parser, QStringLiteral("server"), error);
    if (!server)
        return error;
    if (isBlankHost(*server))
        return QStringLiteral("Must Specify A Hostname or IP Address!");
    const auto timeout = cli_options::integer(parser, QStringLiteral("timeout"), 1, 3600000, error);
    if (!timeout)
        return error;
    const auto family = cli_options::family(parser, error);
    if (!family)
        return error;
    m_choice = *family;
    m_server = *server;
    m_timeoutMs = *timeout;
    return QString();
}

QCoro::Task<int> QodCommand::run(CliSession& session) {
    return runOnOwnConnection(
        session.context, [this, &session](ProjectWinsock& connection) { return runOn(session, connection); }, m_choice);
}

QCoro::Task<int> QodCommand::runOn(CliSession& session, ProjectWinsock& connection) {
    const QStringList columns{QStringLiteral("QoD Server"), QStringLiteral("Quote")};
    session.printer.begin(reports::timeAndQuote(m_server, QString(), QString(), QString()), columns);
    QuoteQuery query(connection);
    QueryEndWatch<QuoteQuery> watch(query);
    QCoro::Task<> start = query.start(m_server);
    co_await std::move(start);
    const std::optional<QueryEnd> end = co_await watch.wait(session.context, m_timeoutMs);
    if (!end) {
        co_await query.cancel();
        session.failure(session.context.cancelled()
                            ? QStringLiteral("stopped")
                            : QStringLiteral("no whole quote from %1 within %2 ms").arg(m_server).arg(m_timeoutMs));
        co_return 1;
    }
    if (*end != QueryEnd::ServerClosed) {
        session.failure(session.context.lastStatus());
        co_return isNameResolutionError(query.failureCode()) ? UnknownHostStatus : 1;
    }
    const QString quote = query.text();
    // For people the quote alone, as a quote client prints it; the formats keep the page's.
    if (session.printer.format() == OutputFormat::Text)
        session.printer.answer(quote);
    else
        session.printer.body(reports::timeAndQuote(m_server, quote, QString(), QString()), {m_server, quote});
    co_return quote.trimmed().isEmpty() ? 1 : 0;
}

} // namespace velt
