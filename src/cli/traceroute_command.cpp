#include "cli/traceroute_command.h"

#include "cli/cli_options.h"
#include "cli/cli_run_context.h"
#include "cli/cli_session.h"
#include "cli/path_table.h"
#include "cli/result_printer.h"
#include "core/columns.h"
#include "core/text_services.h"
#include "icmp/awaited_lookups.h"
#include "icmp/echo.h"
#include "icmp/hop_trace.h"
#include "icmp/parallel_trace.h"
#include "icmp/path_cycles.h"
#include "icmp/trace_route.h"
#include "reports/report_layouts.h"

#include <QCommandLineParser>
#include <QCoroTimer>
#include <QHash>

#include <chrono>

namespace velt {

namespace {
// What every request of the page carries.
const QString PagePayload = QStringLiteral("TR");
// The page starts at a time-to-live of 2: its first row is the router two steps away.
constexpr int PageFirstTtl = 2;
// traceroute -I sends 60-byte packets: 20 bytes of IP header, 8 of ICMP, 32 of payload; over IPv6
// 80 bytes, the IPv6 header being 40.
constexpr int ClassicPayloadSize = 32;
constexpr int Ipv4AndIcmpHeaders = 28;
constexpr int Ipv6AndIcmpHeaders = 48;
} // namespace

QString TracerouteCommand::summary() const {
    return QStringLiteral("The routers on the way to a host, as traceroute -I shows them: one line per "
                          "time-to-live from 1, several probes each.");
}

void TracerouteCommand::addOptions(QCommandLineParser& parser) {
    parser.addPositionalArgument(QStringLiteral("host"),
                                 QStringLiteral("Host name, IPv4 or IPv6 address (a name with an IPv4 address is "
                                                "traced over IPv4 unless -6 is given)."),
                                 QStringLiteral("<host>"));
    parser.addOption(QCommandLineOption({QStringLiteral("n"), QStringLiteral("numeric")},
                                        QStringLiteral("Show addresses only; do not look up the routers' names.")));
    parser.addOption(cli_options::valued({QStringLiteral("m"), QStringLiteral("max-hops")},
                                         QStringLiteral("Last time-to-live (IPv6: hop limit) tried."),
                                         QStringLiteral("1-255"), QStringLiteral("30")));
    parser.addOption(cli_options::valued({QStringLiteral("q"), QStringLiteral("queries")},
                                         QStringLiteral("Probes per hop."), QStringLiteral("1-10"),
                                         QStringLiteral("3")));
    parser.addOption(cli_options::valued({QStringLiteral("w"), QStringLiteral("wait")},
                                         QStringLiteral("Seconds each probe waits for its answer (fractions "
                                                        "allowed)."),
                                         QStringLiteral("seconds"), QStringLiteral("5")));
    parser.addOption(cli_options::valued({QStringLiteral("N"), QStringLiteral("sim-queries")},
                                         QStringLiteral("Probes in flight at once."), QStringLiteral("1-255"),
                                         QStringLiteral("16")));
    parser.addOption(QCommandLineOption({QStringLiteral("c"), QStringLiteral("cycles")},
                                        QStringLiteral("Path statistics, as mtr's report: send this many cycles of "
                                                       "one probe to every hop (all together), then print per hop "
                                                       "Loss%, Sent and the Last, Avg, Best, Worst and StDev round "
                                                       "trips in ms."),
                                        QStringLiteral("count")));
    parser.addOption(QCommandLineOption(QStringLiteral("watch"),
                                        QStringLiteral("Path statistics redrawn in place after every cycle until "
                                                       "Ctrl+C (or --cycles); through a pipe only the rows of each "
                                                       "cycle (JSON: one object per cycle).")));
    parser.addOption(cli_options::valued({QStringLiteral("interval")},
                                         QStringLiteral("Seconds between the end of one cycle and the next (fractions "
                                                        "allowed)."),
                                         QStringLiteral("seconds"), QStringLiteral("1")));
    cli_options::addFamilyOptions(parser);
}

QString TracerouteCommand::readOptions(const QCommandLineParser& parser) {
    QString error;
    const auto host = cli_options::single(parser, QStringLiteral("host"), error);
    if (!host)
        return error;
    if (isBlankHost(*host))
        return QStringLiteral("Must Specify A Hostname or IP Address!");
    const auto maxHops = cli_options::integer(parser, QStringLiteral("max-hops"), 1, 255, error);
    if (!maxHops)
        return error;
    const auto queries = cli_options::integer(parser, QStringLiteral("queries"), 1, 10, error);
    if (!queries)
        return error;
    const auto simultaneous = cli_options::integer(parser, QStringLiteral("sim-queries"), 1, 255, error);
    if (!simultaneous)
        return error;
    const auto wait = cli_options::seconds(parser, QStringLiteral("wait"), 0.001, 600, error);
    if (!wait)
        return error;
    const auto family = cli_options::family(parser, error);
    if (!family)
        return error;
    m_choice = *family;
    m_host = host->trimmed();
    m_maxHops = *maxHops;
    m_queries = *queries;
    m_simultaneous = *simultaneous;
    m_waitMs = std::max(1, int(*wait * 1000 + 0.5));
    m_numeric = parser.isSet(QStringLiteral("numeric"));
    m_paced = parser.isSet(QStringLiteral("pace"));
    m_pageRows = m_paced || parser.value(QStringLiteral("format")) == QLatin1String("report");
    m_watch = parser.isSet(QStringLiteral("watch"));
    m_cycles = 0;
    if (parser.isSet(QStringLiteral("cycles"))) {
        const auto cycles = cli_options::integer(parser, QStringLiteral("cycles"), 1, 1000000, error);
        if (!cycles)
            return error;
        m_cycles = *cycles;
    }
    const auto interval = cli_options::seconds(parser, QStringLiteral("interval"), 0, 3600, error);
    if (!interval)
        return error;
    m_intervalMs = int(*interval * 1000 + 0.5);
    if ((m_watch || m_cycles > 0) && m_pageRows)
        return QStringLiteral("the page's trace has no path statistics: --cycles and --watch take the text, tsv, "
                              "csv or json format, without --pace");
    if (m_pageRows && m_maxHops < PageFirstTtl)
        return QStringLiteral("--max-hops takes a whole number from %1 to 255 for the page's trace, not '%2'")
            .arg(PageFirstTtl)
            .arg(m_maxHops);
    return QString();
}

QCoro::Task<int> TracerouteCommand::run(CliSession& session) {
    const QString address = co_await icmp_lookups::addressOf(session.context, m_host, m_choice);
    if (address.isEmpty()) {
        session.failure(QStringLiteral("cannot find the host '%1'").arg(m_host));
        co_return 2;
    }
    if (m_pageRows)
        co_return co_await runPageRows(session, address);
    if (m_watch || m_cycles > 0)
        co_return co_await runCycles(session, address);
    co_return co_await runClassic(session, address);
}

QCoro::Task<int> TracerouteCommand::runClassic(CliSession& session, QString address) {
    const bool text = session.printer.format() == OutputFormat::Text;
    if (text)
        session.printer.line(
            QStringLiteral("traceroute to %1 (%2), %3 hops max, %4 byte packets")
                .arg(m_host, address)
                .arg(m_maxHops)
                .arg(ClassicPayloadSize + (address.contains(u':') ? Ipv6AndIcmpHeaders : Ipv4AndIcmpHeaders)));
    else
        session.printer.begin(PageReport{}, {QStringLiteral("Hop"), QStringLiteral("Probe"), QStringLiteral("Address"),
                                             QStringLiteral("Name"), QStringLiteral("RTT ms"), QStringLiteral("Mark")});

    QHash<QString, QString> names; // one look-up per router, as traceroute makes
    auto print = [&](const TraceHop& hop) {
        QString line = QStringLiteral("%1 ").arg(hop.ttl, 2);
        QString previous;
        for (int i = 0; i < hop.probes.size(); ++i) {
            const HopProbe& probe = hop.probes.at(i);
            const QString name = names.value(probe.address, probe.address);
            const double ms = probe.micros / 1000.0;
            if (!text) {
                session.printer.typedRow({hop.ttl, i + 1, probe.answered ? QVariant(probe.address) : QVariant(),
                                          probe.answered && !m_numeric ? QVariant(name) : QVariant(),
                                          probe.answered ? QVariant(ms) : QVariant(),
                                          probe.mark.isEmpty() ? QVariant() : QVariant(probe.mark)});
                continue;
            }
            if (!probe.answered) {
                line += QStringLiteral(" *");
                continue;
            }
            if (probe.address != previous)
                line += m_numeric ? u' ' + probe.address : QStringLiteral(" %1 (%2)").arg(name, probe.address);
            previous = probe.address;
            line += QStringLiteral("  %1 ms").arg(ms, 0, 'f', 3);
            if (!probe.mark.isEmpty())
                line += u' ' + probe.mark;
        }
        if (text)
            session.printer.line(line);
    };

    HopTrace trace;
    trace.lastTtl = m_maxHops;
    trace.probesPerHop = m_queries;
    trace.waitMs = m_waitMs;
    trace.maxInFlight = m_simultaneous;
    trace.payload = QString(ClassicPayloadSize, u'@');
    // With -n every hop is printed the moment it is known; names are looked up once the trace is
    // done, so the engine's callback never waits.
    std::vector<TraceHop> unnamed;
    trace.onHop = [&](const TraceHop& hop) {
        if (m_numeric)
            print(hop);
        else
            unnamed.push_back(hop);
    };
    session.context.setStatus(QStringLiteral("Tracing Route To ") + address);
    const bool opened = co_await trace.run(session.context, address);
    for (const TraceHop& hop : unnamed) {
        for (const HopProbe& probe : hop.probes) {
            if (!probe.answered || names.contains(probe.address))
                continue;
            const QString found = co_await icmp_lookups::quietNameOf(session.context, probe.address);
            names.insert(probe.address, found == QLatin1String("Not Found") ? probe.address : found);
        }
        print(hop);
    }
    if (!opened) {
        session.failure(trace.openFailure().isEmpty() ? QStringLiteral("cannot trace to '%1'").arg(address)
                                                      : trace.openFailure());
        co_return 2;
    }
    session.context.setStatus(QStringLiteral("Traceroute Complete"));
    // As traceroute: a trace that ran is a success, whether or not the target answered.
    co_return 0;
}

QCoro::Task<int> TracerouteCommand::runCycles(CliSession& session, QString address) {
    ResultPrinter& printer = session.printer;
    const bool text = printer.format() == OutputFormat::Text;
    const bool json = printer.format() == OutputFormat::Json;
    const QString heading = QStringLiteral("path to %1 (%2), %3 hops max").arg(m_host, address).arg(m_maxHops);
    QStringList captions = PathTable::captions();
    if (m_watch && !text && !json)
        captions.prepend(QStringLiteral("Cycle"));
    if (!text && !(m_watch && json))
        printer.begin(PageReport{}, captions);

    PathStatistics statistics;
    QHash<QString, QString> names; // one look-up per address, as mtr makes
    // Cycles done and not yet shown, with the figures as they stood then (their names are looked up
    // before they are shown).
    QList<QPair<int, QList<PathHop>>> finished;
    PathCycles cycles;
    cycles.lastTtl = m_maxHops;
    cycles.waitMs = m_waitMs;
    cycles.intervalMs = m_intervalMs;
    cycles.cycles = m_cycles;
    cycles.payload = QString(ClassicPayloadSize, u'@');
    cycles.onCycle = [&](int cycle, const QList<PathProbe>& probes) {
        statistics.addCycle(probes);
        finished.append({cycle, statistics.hops()});
    };
    auto show = [&](int cycle, const QList<PathHop>& hops) {
        const PathTable table(names, m_numeric);
        if (text) {
            if (printer.terminal()) {
                printer.clearScreen();
                printer.line(heading + QStringLiteral(", cycle %1").arg(cycle));
                for (const QString& line : table.textLines(hops))
                    printer.line(line);
            } else {
                for (const QString& line : table.rowLines(hops))
                    printer.line(line);
            }
        } else if (json) {
            printer.line(QString::fromUtf8(table.cycleJson(cycle, hops)));
        } else {
            for (const PathHop& hop : hops)
                printer.typedRow(QVariantList{cycle} + table.typedRow(hop));
        }
    };
    auto lookUpNames = [&]() -> QCoro::Task<> {
        if (m_numeric)
            co_return;
        for (const PathHop& hop : statistics.hops()) {
            for (const QString& hopAddress : hop.addresses) {
                if (names.contains(hopAddress))
                    continue;
                const QString found = co_await icmp_lookups::quietNameOf(session.context, hopAddress);
                names.insert(hopAddress, found == QLatin1String("Not Found") ? hopAddress : found);
            }
        }
    };

    session.context.setStatus(QStringLiteral("Tracing Route To ") + address);
    QCoro::Task<bool> running = cycles.run(session.context, address);
    // The cycles run on while each finished one is shown: names are looked up between two
    // cycles' answers, never inside the engine's callback.
    bool opened = true;
    if (m_watch) {
        while (!running.isReady()) {
            co_await QCoro::sleepFor(std::chrono::milliseconds(20));
            if (finished.isEmpty())
                continue;
            co_await lookUpNames();
            // A terminal shows the latest table; a pipe gets every cycle's rows.
            if (text && printer.terminal())
                finished = {finished.constLast()};
            for (const auto& [cycle, hops] : std::as_const(finished))
                show(cycle, hops);
            finished.clear();
        }
    }
    opened = co_await std::move(running);
    if (!opened) {
        session.failure(cycles.openFailure().isEmpty() ? QStringLiteral("cannot trace to '%1'").arg(address)
                                                       : cycles.openFailure());
        co_return 2;
    }
    co_await lookUpNames();
    if (m_watch) {
        for (const auto& [cycle, hops] : std::as_const(finished))
            show(cycle, hops);
    } else if (statistics.cycles() > 0) {
        const PathTable table(names, m_numeric);
        if (text) {
            printer.line(heading + QStringLiteral(", %1 cycles").arg(statistics.cycles()));
            for (const QString& line : table.textLines(statistics.hops()))
                printer.line(line);
        } else {
            for (const PathHop& hop : statistics.hops())
                printer.typedRow(table.typedRow(hop));
        }
    }
    session.context.setStatus(QStringLiteral("Traceroute Complete"));
    co_return 0;
}

QCoro::Task<int> TracerouteCommand::runPageRows(CliSession& session, QString address) {
    QStringList columns;
    for (const ColumnSpec& column : columnSet(QStringLiteral("Traceroute"), 12000))
        columns.append(column.caption);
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
        trace.firstTtl = PageFirstTtl;
        trace.lastTtl = m_maxHops;
        trace.timeoutMs = m_waitMs;
        trace.resolveHosts = !m_numeric;
        trace.onRow = print;
        status = co_await trace.run(session.context, address, name, PagePayload);
        reached = trace.reachedTarget();
        openFailure = trace.openFailure();
    } else {
        ParallelTrace trace;
        trace.firstTtl = PageFirstTtl;
        trace.lastTtl = m_maxHops;
        trace.timeoutMs = m_waitMs;
        trace.resolveHosts = !m_numeric;
        trace.onRow = print;
        status = co_await trace.run(session.context, address, name, PagePayload);
        reached = trace.reachedTarget();
        openFailure = trace.openFailure();
    }
    if (status == EchoStatus::GeneralFailure && !openFailure.isEmpty()) {
        session.failure(openFailure);
        co_return 2;
    }
    session.context.setStatus(QStringLiteral("Traceroute Complete"));
    if (!reached) {
        session.failure(
            QStringLiteral("%1 was not reached within %2 hops").arg(address).arg(m_maxHops - PageFirstTtl + 1));
        co_return 1;
    }
    co_return 0;
}

} // namespace velt
