#include "cli/traceroute_command.h"

#include "cli/cli_options.h"
#include "cli/cli_run_context.h"
#include "cli/cli_session.h"
#include "cli/result_printer.h"
#include "core/columns.h"
#include "core/text_services.h"
#include "icmp/awaited_lookups.h"
#include "icmp/echo.h"
#include "icmp/parallel_trace.h"
#include "icmp/trace_route.h"
#include "reports/report_layouts.h"

#include <QCommandLineParser>

namespace velt {

namespace {
// What every request carries, as on the page.
const QString TracePayload = QStringLiteral("TR");
// The page starts at a time-to-live of 2: its first row is the router two steps away.
constexpr int FirstTtl = 2;
} // namespace

QString TracerouteCommand::summary() const {
    return QStringLiteral("The routers on the way to a host, one row per time-to-live from 2, up to the host itself.");
}

void TracerouteCommand::addOptions(QCommandLineParser& parser) {
    parser.addPositionalArgument(QStringLiteral("host"), QStringLiteral("Host name or IPv4 address."),
                                 QStringLiteral("<host>"));
    parser.addOption(QCommandLineOption({QStringLiteral("r"), QStringLiteral("resolve")},
                                        QStringLiteral("Look up the host names of the routers found.")));
    parser.addOption(cli_options::valued({QStringLiteral("m"), QStringLiteral("max-hops")},
                                         QStringLiteral("Last time-to-live tried (the window goes on to 255)."),
                                         QStringLiteral("2-255"), QStringLiteral("30")));
    parser.addOption(cli_options::valued({QStringLiteral("t"), QStringLiteral("timeout")},
                                         QStringLiteral("Wait for each answer, in milliseconds."), QStringLiteral("ms"),
                                         QStringLiteral("2700")));
}

QString TracerouteCommand::readOptions(const QCommandLineParser& parser) {
    QString error;
    const auto host = cli_options::single(parser, QStringLiteral("host"), error);
    if (!host)
        return error;
    if (isBlankHost(*host))
        return QStringLiteral("Must Specify A Hostname or IP Address!");
    const auto maxHops = cli_options::integer(parser, QStringLiteral("max-hops"), FirstTtl, 255, error);
    if (!maxHops)
        return error;
    const auto timeout = cli_options::integer(parser, QStringLiteral("timeout"), 1, 600000, error);
    if (!timeout)
        return error;
    m_host = *host;
    m_maxHops = *maxHops;
    m_timeoutMs = *timeout;
    m_resolve = parser.isSet(QStringLiteral("resolve"));
    m_paced = parser.isSet(QStringLiteral("pace"));
    return QString();
}

QCoro::Task<int> TracerouteCommand::run(CliSession& session) {
    QStringList columns;
    for (const ColumnSpec& column : columnSet(QStringLiteral("Traceroute"), 12000))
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
    session.printer.begin(reports::traceroute(m_host, ReportTable{columns, {}}), columns);
    auto print = [&](const TraceRow& row) {
        session.printer.row({row.step, row.address, row.ms, row.hostname});
    };

    bool reached = false;
    int status = 0;
    QString openFailure;
    if (m_paced) {
        TraceRoute trace;
        trace.firstTtl = FirstTtl;
        trace.lastTtl = m_maxHops;
        trace.timeoutMs = m_timeoutMs;
        trace.resolveHosts = m_resolve;
        trace.onRow = print;
        status = co_await trace.run(session.context, address, name, TracePayload);
        reached = trace.reachedTarget();
        openFailure = trace.openFailure();
    } else {
        ParallelTrace trace;
        trace.firstTtl = FirstTtl;
        trace.lastTtl = m_maxHops;
        trace.timeoutMs = m_timeoutMs;
        trace.resolveHosts = m_resolve;
        trace.onRow = print;
        status = co_await trace.run(session.context, address, name, TracePayload);
        reached = trace.reachedTarget();
        openFailure = trace.openFailure();
    }
    if (status == EchoStatus::GeneralFailure && !openFailure.isEmpty()) {
        session.failure(openFailure);
        co_return 1;
    }
    session.context.setStatus(QStringLiteral("Traceroute Complete"));
    if (!reached) {
        session.failure(QStringLiteral("%1 was not reached within %2 hops").arg(address).arg(m_maxHops - FirstTtl + 1));
        co_return 1;
    }
    co_return 0;
}

} // namespace velt
