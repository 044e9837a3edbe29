#include "cli/portscan_command.h"

#include "cli/cli_options.h"
#include "cli/cli_run_context.h"
#include "cli/cli_session.h"
#include "cli/result_printer.h"
#include "core/columns.h"
#include "net/ip_address.h"
#include "net/name_resolution.h"
#include "net/target_list.h"
#include "platform/service_table.h"
#include "portscan/parallel_port_scan.h"
#include "portscan/port_scanner.h"
#include "portscan/service_identification.h"
#include "reports/report_layouts.h"

#include <QCommandLineParser>
#include <QCoroSignal>
#include <QHostAddress>

#include <algorithm>

namespace velt {

namespace {

// Descriptors kept back for the program itself (standard streams, the event loop, the resolver).
constexpr long ReservedDescriptors = 32;

QStringList captions() {
    QStringList list;
    for (const ColumnSpec& column : columnSet(QStringLiteral("Port Scanner"), 12000))
        list.append(column.caption);
    return list;
}

QStringList rowValues(const PortScanRow& row) {
    return {QString::number(row.port), row.status, row.service, row.response};
}

} // namespace

QString PortscanCommand::summary() const {
    return QStringLiteral("A TCP connect scan of a port range of this machine (127.0.0.1) or of a host. Open ports get "
                          "the probe text and their answer names the service. Rows come in port order.");
}

void PortscanCommand::addOptions(QCommandLineParser& parser) {
    parser.addPositionalArgument(QStringLiteral("target"),
                                 QStringLiteral("Hosts to scan: names, IPv4 or IPv6 addresses, runs of the last "
                                                "octet (10.0.0.1-20) or CIDR blocks (10.0.0.0/28, 2001:db8::/120), "
                                                "one or more (default: this machine)."),
                                 QStringLiteral("[target ...]"));
    parser.addOption(cli_options::valued({QStringLiteral("p"), QStringLiteral("ports")},
                                         QStringLiteral("Ports as nmap takes them: 22,80,8000-8100; - for all "
                                                        "(default: --begin to --end)."),
                                         QStringLiteral("list"), QString()));
    parser.addOption(cli_options::valued({QStringLiteral("b"), QStringLiteral("begin")},
                                         QStringLiteral("First port of the range."), QStringLiteral("port"),
                                         QStringLiteral("1")));
    parser.addOption(cli_options::valued({QStringLiteral("e"), QStringLiteral("end")},
                                         QStringLiteral("Last port of the range."), QStringLiteral("port"),
                                         QStringLiteral("65530")));
    parser.addOption(cli_options::valued({QStringLiteral("t"), QStringLiteral("timeout")},
                                         QStringLiteral("Time for each connect, and for an open port's answer, in "
                                                        "milliseconds."),
                                         QStringLiteral("ms"), QStringLiteral("500")));
    parser.addOption(cli_options::valued({QStringLiteral("max-parallel"), QStringLiteral("parallel")},
                                         QStringLiteral("Connects in flight at once, bounded by the descriptors this "
                                                        "process may open."),
                                         QStringLiteral("n"), QStringLiteral("256")));
    parser.addOption(QCommandLineOption(QStringLiteral("open"),
                                        QStringLiteral("List open ports only (the default outside the report "
                                                       "format).")));
    parser.addOption(QCommandLineOption(QStringLiteral("all"), QStringLiteral("List every port, closed ones too.")));
    parser.addOption(QCommandLineOption(QStringLiteral("probe-printers"),
                                        QStringLiteral("Send the probe text to raw print ports (9100-9107) too. Off by "
                                                       "default: a network printer prints whatever arrives there.")));
    cli_options::addFamilyOptions(parser);
}

QString PortscanCommand::readOptions(const QCommandLineParser& parser) {
    QString error;
    const QStringList positional = parser.positionalArguments();
    m_paced = parser.isSet(QStringLiteral("pace"));
    m_pageRows = m_paced || parser.value(QStringLiteral("format")) == QLatin1String("report");
    if (m_pageRows && positional.size() > 1)
        return QStringLiteral("one host only for the page's scan, not '%1'").arg(positional.join(u' '));
    m_host = positional.value(0).trimmed();
    const auto family = cli_options::family(parser, error);
    if (!family)
        return error;
    m_choice = *family;
    m_targets.clear();
    for (const QString& target : positional) {
        const auto hosts = expandTarget(target);
        if (!hosts)
            return QStringLiteral("'%1' is no host, address, run (10.0.0.1-20) or block of at most 65536 "
                                  "addresses (10.0.0.0/16, 2001:db8::/112)")
                .arg(target);
        m_targets += *hosts;
    }
    const auto begin = cli_options::integer(parser, QStringLiteral("begin"), 1, 65535, error);
    if (!begin)
        return error;
    const auto end = cli_options::integer(parser, QStringLiteral("end"), 1, 65535, error);
    if (!end)
        return error;
    if (*end < *begin)
        return QStringLiteral("--end %1 is below --begin %2").arg(*end).arg(*begin);
    m_runs = {PortRun{*begin, *end}};
    if (parser.isSet(QStringLiteral("ports"))) {
        const auto runs = parsePortList(parser.value(QStringLiteral("ports")));
        if (!runs)
            return QStringLiteral("--ports takes a list such as 22,80,8000-8100 or -, not '%1'")
                .arg(parser.value(QStringLiteral("ports")));
        if (m_pageRows && runs->size() != 1)
            return QStringLiteral("the page's scan takes one run of ports, not '%1'")
                .arg(parser.value(QStringLiteral("ports")));
        m_runs = *runs;
    }
    const auto timeout = cli_options::integer(parser, QStringLiteral("timeout"), 1, 600000, error);
    if (!timeout)
        return error;
    const auto parallel = cli_options::integer(parser, QStringLiteral("max-parallel"), 1, 65535, error);
    if (!parallel)
        return error;
    m_begin = m_runs.constFirst().first;
    m_end = m_runs.constFirst().last;
    m_timeoutMs = *timeout;
    m_parallel = *parallel;
    m_openOnly = parser.isSet(QStringLiteral("open"));
    m_all = parser.isSet(QStringLiteral("all"));
    if (m_all && m_openOnly)
        return QStringLiteral("--all and --open do not go together");
    if (!m_pageRows && !m_all)
        m_openOnly = true;
    m_probePrinters = parser.isSet(QStringLiteral("probe-printers"));
    return QString();
}

QCoro::Task<int> PortscanCommand::run(CliSession& session) {
    if (m_pageRows)
        co_return co_await runPage(session);
    const bool text = session.printer.format() == OutputFormat::Text;
    if (!text)
        session.printer.begin(PageReport{}, QStringList{QStringLiteral("Host")} + captions());
    const QStringList hosts = m_targets.isEmpty() ? QStringList{QString()} : m_targets;
    int status = 0;
    for (const QString& host : hosts) {
        if (session.context.cancelled())
            break;
        // Found as the page finds its host (IPv4 first); -4/-6 choose the family.
        PortScanRequest request;
        request.local = host.isEmpty();
        request.host = host;
        request.choice = m_choice;
        PortScanner resolver;
        const QString address = co_await resolver.resolveTarget(session.context, request);
        const std::optional<IpAddress> target = IpAddress::parse(address);
        if (!target) {
            // As nmap: the other targets are still scanned; the run then ends with 2.
            session.failure(QStringLiteral("cannot find the host '%1'").arg(host));
            status = 2;
            continue;
        }
        if (!co_await scanHost(session, host.isEmpty() ? address : host, address)) {
            session.failure(QStringLiteral("cannot open a socket"));
            co_return 1;
        }
    }
    co_return status;
}

ParallelPortScan PortscanCommand::parallelScan(const CliSession& session) const {
    ParallelPortScan scan;
    scan.inFlight = static_cast<int>(
        std::clamp<long>(std::min<long>(m_parallel, session.descriptorLimit - ReservedDescriptors), 1, 65535));
    scan.timeoutMs = m_timeoutMs;
    scan.probe = PortProbeText;
    scan.readSize = PortAnswerLimit;
    scan.probePrinters = m_probePrinters;
    return scan;
}

QCoro::Task<bool> PortscanCommand::scanHost(CliSession& session, const QString& host, const QString& address) {
    const bool text = session.printer.format() == OutputFormat::Text;
    if (text) {
        session.printer.line(host == address ? QStringLiteral("Scan report for %1").arg(address)
                                             : QStringLiteral("Scan report for %1 (%2)").arg(host, address));
        session.printer.line(QStringLiteral("%1 %2 %3 %4")
                                 .arg(QStringLiteral("PORT"), -9)
                                 .arg(QStringLiteral("STATE"), -6)
                                 .arg(QStringLiteral("SERVICE"), -15)
                                 .arg(QStringLiteral("ANSWER")));
    }
    int closed = 0;
    int open = 0;
    const QHash<quint16, QString> services = serviceNamesByPort(QStringLiteral("tcp"));
    ParallelPortScan scan = parallelScan(session);
    scan.onPort = [&](const ParallelPortScan::Port& port) {
        const QString service = services.value(static_cast<quint16>(port.port));
        const QString answer = port.open ? identifyService(port.answer) : QString();
        if (port.open)
            ++open;
        else
            ++closed;
        session.context.setStatus(QStringLiteral("Scanning Port %1 On %2").arg(port.port).arg(address));
        if (m_openOnly && !port.open)
            return;
        const QString state = port.open ? QStringLiteral("open") : QStringLiteral("closed");
        if (text)
            session.printer.line(QStringLiteral("%1 %2 %3 %4")
                                     .arg(QStringLiteral("%1/tcp").arg(port.port), -9)
                                     .arg(state, -6)
                                     .arg(service.isEmpty() ? QStringLiteral("unknown") : service, -15)
                                     .arg(answer)
                                     .trimmed());
        else
            session.printer.typedRow({host, port.port, port.open ? QStringLiteral("Open") : QStringLiteral("Closed"),
                                      service.isEmpty() ? QVariant() : QVariant(service),
                                      port.open ? QVariant(answer) : QVariant()});
    };
    session.context.setStatus(QStringLiteral("Scanning Ports..."));
    for (const PortRun& run : m_runs) {
        if (session.context.cancelled())
            break;
        if (!co_await scan.run(session.context, IpAddress::parse(address).value_or(IpAddress()), run.first, run.last))
            co_return false;
    }
    if (text) {
        if (m_openOnly)
            session.printer.line(QStringLiteral("Not shown: %1 closed tcp ports").arg(closed));
        session.printer.line(QString());
    }
    session.context.setStatus(portScanSummary(open + closed, open));
    co_return true;
}

QCoro::Task<int> PortscanCommand::runPage(CliSession& session) {
    const QStringList columns = captions();
    const bool remote = !m_host.isEmpty();
    session.printer.begin(reports::portScanner(QString::number(m_begin), QString::number(m_end), remote, m_host,
                                               ReportTable{columns, {}}),
                          columns);
    int scanned = 0;
    int open = 0;
    auto print = [&](const PortScanRow& row) {
        ++scanned;
        if (row.open)
            ++open;
        if (!m_openOnly || row.open)
            session.printer.row(rowValues(row));
    };

    PortScanRequest request;
    request.local = !remote;
    request.host = m_host;
    request.beginPort = m_begin;
    request.endPort = m_end;
    request.timeoutMs = m_timeoutMs;
    request.probePrinters = m_probePrinters;
    request.choice = m_choice;

    if (m_paced) {
        // The window's engine, one port after the other at the window's pace.
        PortScanner scanner;
        QObject::connect(&scanner, &PortScanner::portScanned, &scanner, print);
        const PortScanner::Outcome outcome = co_await scanner.scan(session.context, request);
        if (outcome == PortScanner::Outcome::HostNotFound) {
            session.failure(QStringLiteral("cannot find the host '%1'").arg(m_host));
            co_return 1;
        }
    } else {
        PortScanner resolver;
        const QString address = co_await resolver.resolveTarget(session.context, request);
        QHostAddress target;
        if (address.isEmpty() || !target.setAddress(address) || target.protocol() != QAbstractSocket::IPv4Protocol) {
            session.failure(QStringLiteral("cannot find the host '%1'").arg(m_host));
            co_return 1;
        }
        session.context.setStatus(QStringLiteral("Scanning Ports..."));
        ParallelPortScan scan = parallelScan(session);
        // The "Normally" names from one read of the services database, not one per port.
        const QHash<quint16, QString> services = serviceNamesByPort(QStringLiteral("tcp"));
        scan.onPort = [&](const ParallelPortScan::Port& port) {
            PortScanRow row;
            row.port = port.port;
            row.open = port.open;
            row.status = port.open ? QStringLiteral("Open") : QStringLiteral("Closed");
            row.service = services.value(static_cast<quint16>(port.port));
            row.response = port.open ? identifyService(port.answer) : QString();
            print(row);
            session.context.setStatus(QStringLiteral("Scanning Port %1 On %2").arg(port.port).arg(address));
        };
        const bool made = co_await scan.run(session.context, target.toIPv4Address(), m_begin, m_end);
        if (!made) {
            session.failure(QStringLiteral("cannot open a socket"));
            co_return 1;
        }
    }
    session.context.setStatus(portScanSummary(scanned, open));
    // A scan that found no open port found nothing it was asked for.
    co_return open > 0 ? 0 : 1;
}

} // namespace velt
