#include "cli/portscan_command.h"

#include "cli/cli_options.h"
#include "cli/cli_run_context.h"
#include "cli/cli_session.h"
#include "cli/result_printer.h"
#include "core/columns.h"
#include "net/name_resolution.h"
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
    parser.addPositionalArgument(QStringLiteral("host"), QStringLiteral("Remote host to scan (default: this machine)."),
                                 QStringLiteral("[host]"));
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
    parser.addOption(cli_options::valued({QStringLiteral("p"), QStringLiteral("parallel")},
                                         QStringLiteral("Connects in flight at once, bounded by the descriptors this "
                                                        "process may open."),
                                         QStringLiteral("n"), QStringLiteral("256")));
    parser.addOption(QCommandLineOption(QStringLiteral("open"), QStringLiteral("List open ports only.")));
    parser.addOption(QCommandLineOption(QStringLiteral("probe-printers"),
                                        QStringLiteral("Send the probe text to raw print ports (9100-9107) too. Off by "
                                                       "default: a network printer prints whatever arrives there.")));
}

QString PortscanCommand::readOptions(const QCommandLineParser& parser) {
    QString error;
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1)
        return QStringLiteral("one host only, not '%1'").arg(positional.join(u' '));
    m_host = positional.value(0).trimmed();
    const auto begin = cli_options::integer(parser, QStringLiteral("begin"), 1, 65535, error);
    if (!begin)
        return error;
    const auto end = cli_options::integer(parser, QStringLiteral("end"), 1, 65535, error);
    if (!end)
        return error;
    if (*end < *begin)
        return QStringLiteral("--end %1 is below --begin %2").arg(*end).arg(*begin);
    const auto timeout = cli_options::integer(parser, QStringLiteral("timeout"), 1, 600000, error);
    if (!timeout)
        return error;
    const auto parallel = cli_options::integer(parser, QStringLiteral("parallel"), 1, 65535, error);
    if (!parallel)
        return error;
    m_begin = *begin;
    m_end = *end;
    m_timeoutMs = *timeout;
    m_parallel = *parallel;
    m_openOnly = parser.isSet(QStringLiteral("open"));
    m_probePrinters = parser.isSet(QStringLiteral("probe-printers"));
    m_paced = parser.isSet(QStringLiteral("pace"));
    return QString();
}

QCoro::Task<int> PortscanCommand::run(CliSession& session) {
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
        ParallelPortScan scan;
        scan.inFlight = static_cast<int>(
            std::clamp<long>(std::min<long>(m_parallel, session.descriptorLimit - ReservedDescriptors), 1, 65535));
        scan.timeoutMs = m_timeoutMs;
        scan.probe = PortProbeText;
        scan.readSize = PortAnswerLimit;
        scan.probePrinters = m_probePrinters;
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
