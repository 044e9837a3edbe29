#include "cli/time_command.h"

#include "cli/cli_options.h"
#include "cli/cli_run_context.h"
#include "cli/cli_session.h"
#include "cli/own_connection.h"
#include "cli/query_wait.h"
#include "cli/result_printer.h"
#include "core/text_services.h"
#include "net/winsock_codes.h"
#include "query/project_winsock.h"
#include "query/time_query.h"
#include "reports/report_layouts.h"

#include <QCommandLineParser>

namespace velt {

QString TimeCommand::summary() const {
    return QStringLiteral("The time (UTC) from a time server (TCP port 37). The server may be given as a time list "
                          "entry, \"(Location) host\".");
}

void TimeCommand::addOptions(QCommandLineParser& parser) {
    parser.addPositionalArgument(QStringLiteral("server"), QStringLiteral("Time server to ask."),
                                 QStringLiteral("<server>"));
    parser.addOption(cli_options::valued({QStringLiteral("t"), QStringLiteral("timeout")},
                                         QStringLiteral("Longest wait for the answer, in milliseconds."),
                                         QStringLiteral("ms"), QStringLiteral("60000")));
    cli_options::addFamilyOptions(parser);
}

QString TimeCommand::readOptions(const QCommandLineParser& parser) {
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

QCoro::Task<int> TimeCommand::run(CliSession& session) {
    return runOnOwnConnection(
        session.context, [this, &session](ProjectWinsock& connection) { return runOn(session, connection); }, m_choice);
}

QCoro::Task<int> TimeCommand::runOn(CliSession& session, ProjectWinsock& connection) {
    const QStringList columns{QStringLiteral("Time Server"), QStringLiteral("Time Returned (UTC)")};
    session.printer.begin(reports::timeAndQuote(QString(), QString(), m_server, QString()), columns);
    TimeQuery query(connection);
    QueryEndWatch<TimeQuery> watch(query);
    QCoro::Task<> start = query.start(m_server);
    co_await std::move(start);
    const std::optional<QueryEnd> end = co_await watch.wait(session.context, m_timeoutMs);
    if (!end) {
        co_await query.cancel();
        session.failure(session.context.cancelled()
                            ? QStringLiteral("stopped")
                            : QStringLiteral("no answer from %1 within %2 ms").arg(m_server).arg(m_timeoutMs));
        co_return 1;
    }
    if (*end != QueryEnd::ServerClosed) {
        session.failure(session.context.lastStatus());
        co_return isNameResolutionError(query.failureCode()) ? UnknownHostStatus : 1;
    }
    const QString time = query.timeText();
    if (time.isEmpty())
        co_return 1; // the engine's own message ("NTP Server returned an invalid response.") went to stderr
    session.printer.body(reports::timeAndQuote(QString(), QString(), m_server, time), {m_server, time});
    co_return 0;
}

} // namespace velt
