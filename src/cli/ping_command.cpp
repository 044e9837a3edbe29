#include "cli/ping_command.h"

#include "cli/cli_options.h"
#include "cli/cli_run_context.h"
#include "cli/cli_session.h"
#include "cli/result_printer.h"
#include "core/columns.h"
#include "core/text_services.h"
#include "icmp/awaited_lookups.h"
#include "icmp/echo.h"
#include "icmp/echo_series.h"
#include "reports/report_layouts.h"

#include <QCommandLineParser>

namespace velt {

QString PingCommand::summary() const {
    return QStringLiteral("A series of ICMP echo requests to a host, one row per request.");
}

void PingCommand::addOptions(QCommandLineParser& parser) {
    parser.addPositionalArgument(QStringLiteral("host"), QStringLiteral("Host name or IPv4 address."),
                                 QStringLiteral("<host>"));
    parser.addOption(cli_options::valued({QStringLiteral("c"), QStringLiteral("count")},
                                         QStringLiteral("Requests to send, 0 for no end (stop with Ctrl+C)."),
                                         QStringLiteral("n"), QStringLiteral("3")));
    parser.addOption(cli_options::valued({QStringLiteral("text")}, QStringLiteral("Text carried by each request."),
                                         QStringLiteral("text"), QStringLiteral("PING")));
    parser.addOption(cli_options::valued({QStringLiteral("d"), QStringLiteral("delay")},
                                         QStringLiteral("Seconds to wait between requests (fractions allowed)."),
                                         QStringLiteral("seconds"), QStringLiteral("0")));
    parser.addOption(cli_options::valued({QStringLiteral("ttl")}, QStringLiteral("Time-to-live of each request."),
                                         QStringLiteral("1-255"), QStringLiteral("255")));
}

QString PingCommand::readOptions(const QCommandLineParser& parser) {
    QString error;
    const auto host = cli_options::single(parser, QStringLiteral("host"), error);
    if (!host)
        return error;
    if (isBlankHost(*host))
        return QStringLiteral("Must Specify A Hostname or IP Address!");
    m_host = *host;
    const auto count = cli_options::integer(parser, QStringLiteral("count"), 0, 32767, error);
    if (!count)
        return error;
    const auto ttl = cli_options::integer(parser, QStringLiteral("ttl"), 1, 255, error);
    if (!ttl)
        return error;
    m_delay = parser.value(QStringLiteral("delay"));
    if (leadingNumber(m_delay) < 0)
        return QStringLiteral("--delay takes a number of seconds, not '%1'").arg(m_delay);
    m_countText = parser.value(QStringLiteral("count")).trimmed();
    m_count = *count == 0 ? EchoSeries::Endless : *count;
    m_ttl = *ttl;
    m_text = parser.value(QStringLiteral("text"));
    return QString();
}

QCoro::Task<int> PingCommand::run(CliSession& session) {
    QStringList columns;
    for (const ColumnSpec& column : columnSet(QStringLiteral("Ping"), 12000))
        columns.append(column.caption);
    const QString host = m_host.trimmed();
    const QString address = co_await icmp_lookups::addressOf(session.context, host);
    if (address.isEmpty()) {
        session.failure(QStringLiteral("cannot find the host '%1'").arg(host));
        co_return 1;
    }
    // The page also looks the address's name up, but only its status line shows it: the command
    // line names the address and spares the look-up.
    const QString name = address;
    session.context.setStatus(QStringLiteral("Pinging ") + name + QStringLiteral("..."));
    session.printer.begin(reports::ping(m_host, m_countText, QString::number(m_ttl), m_text, ReportTable{columns, {}}),
                          columns);

    int replies = 0;
    EchoSeries series;
    series.onRow = [&](const PingRow& row) {
        if (row.status == EchoStatus::Success)
            ++replies;
        session.printer.row({row.address, QString::number(row.bytes), QString::number(row.ms), QString::number(row.ttl),
                             row.statusText});
    };
    EchoSeries::Request request;
    request.address = address;
    request.name = name;
    request.count = m_count;
    request.payload = m_text;
    request.ttl = m_ttl;
    request.delay = m_delay;
    const bool opened = co_await series.run(session.context, request);
    if (!opened) {
        session.failure(series.openFailure());
        co_return 1;
    }
    session.context.setStatus(QStringLiteral("Ping Complete"));
    // Like the classic tool: a failure when no request brought a reply.
    co_return replies > 0 ? 0 : 1;
}

} // namespace velt
