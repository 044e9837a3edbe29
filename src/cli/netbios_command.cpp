#include "cli/netbios_command.h"

#include "cli/cli_options.h"
#include "cli/cli_run_context.h"
#include "cli/cli_session.h"
#include "cli/result_printer.h"
#include "core/text_services.h"
#include "net/ip_address.h"
#include "netbios/netbios_query.h"
#include "reports/report_text.h"

#include <QCommandLineParser>
#include <QCoroSignal>
#include <QElapsedTimer>
#include <QHostInfo>

#include <algorithm>
#include <chrono>

namespace velt {

namespace {

const QStringList Columns{QStringLiteral("Name"), QStringLiteral("Type"), QStringLiteral("Status"),
                          QStringLiteral("MAC Address")};

// The name table text's rows for the script formats: its fixed columns (name from column 1, type
// from 22, status from 34) and the MAC address line at its end.
QList<QStringList> tableRows(const QString& text) {
    QList<QStringList> rows;
    QString mac;
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1String("MAC Address = ")))
            mac = line.mid(14).trimmed();
    }
    bool inTable = false;
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1String("-----"))) {
            inTable = true;
            continue;
        }
        if (!inTable)
            continue;
        if (line.isEmpty())
            break;
        rows.append({line.left(21).trimmed(), line.mid(21, 12).trimmed(), line.mid(33).trimmed(), mac});
    }
    return rows;
}

} // namespace

QString NetbiosCommand::summary() const {
    return QStringLiteral("The NetBIOS name table of a host (default: this machine), one node-status request over "
                          "UDP port 137.");
}

void NetbiosCommand::addOptions(QCommandLineParser& parser) {
    parser.addPositionalArgument(
        QStringLiteral("host"), QStringLiteral("Host name, IP address or NetBIOS name (default: this machine's name)."),
        QStringLiteral("[host]"));
    parser.addOption(cli_options::valued({QStringLiteral("t"), QStringLiteral("timeout")},
                                         QStringLiteral("Wait for the answer, in milliseconds."), QStringLiteral("ms"),
                                         QStringLiteral("3000")));
    cli_options::addFamilyOptions(parser);
}

QString NetbiosCommand::readOptions(const QCommandLineParser& parser) {
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1)
        return QStringLiteral("one host only, not '%1'").arg(positional.join(u' '));
    m_host = positional.isEmpty() ? QHostInfo::localHostName() : positional.constFirst();
    if (isBlankHost(m_host))
        return QStringLiteral("Must Specify A Hostname or IP Address!");
    QString error;
    const auto timeout = cli_options::integer(parser, QStringLiteral("timeout"), 1, 600000, error);
    if (!timeout)
        return error;
    m_timeoutMs = *timeout;
    // NetBIOS names are asked over IPv4 (UDP port 137) only; there is no NetBIOS over IPv6.
    const auto family = cli_options::family(parser, error);
    if (!family)
        return error;
    const std::optional<IpAddress> literal = IpAddress::parse(m_host);
    if (*family == AddressChoice::V6Only || (literal && !literal->isV4()))
        return QStringLiteral("NetBIOS name tables are asked over IPv4 only");
    return QString();
}

QCoro::Task<int> NetbiosCommand::run(CliSession& session) {
    // The window keeps no report of its own: the report format is the name table as it shows it.
    PageReport head;
    session.printer.begin(head, Columns);
    NetBiosQuery query;
    QString table;
    QString problem;
    QObject::connect(&query, &NetBiosQuery::nameTableReceived, &query, [&](const QString& text) { table = text; });
    QObject::connect(&query, &NetBiosQuery::undecodableReply, &query,
                     [&] { problem = QStringLiteral("Host Could Not Provide Requested Information"); });
    QObject::connect(&query, &NetBiosQuery::socketError, &query, [&](int number, const QString& description) {
        problem = QStringLiteral("no name table: %1 (%2)").arg(description).arg(number);
    });
    session.context.setStatus(QStringLiteral("Querying ") + m_host);
    const bool sent = co_await query.query(m_host);
    if (!sent && query.peer().isNull()) {
        session.failure(QStringLiteral("cannot find the host '%1'").arg(m_host));
        co_return UnknownHostStatus;
    }
    if (!sent) {
        session.failure(
            QStringLiteral("An error occurred while attempting to transmit to the requested host.  Please check the "
                           "Host Name, IP Address, or NetBIOS Name for an input error."));
        co_return 1;
    }
    QElapsedTimer clock;
    clock.start();
    while (table.isEmpty() && problem.isEmpty() && !session.context.cancelled() && clock.elapsed() < m_timeoutMs) {
        // The name table wakes the wait at once; the clock only looks for a failure, Ctrl+C and
        // the deadline.
        const qint64 left = m_timeoutMs - clock.elapsed();
        auto answered =
            qCoro(&query, &NetBiosQuery::nameTableReceived, std::chrono::milliseconds(std::clamp<qint64>(left, 1, 10)));
        co_await std::move(answered);
    }
    if (table.isEmpty()) {
        session.failure(problem.isEmpty()
                            ? QStringLiteral("no answer from %1 within %2 ms").arg(m_host).arg(m_timeoutMs)
                            : problem);
        co_return 1;
    }
    if (session.printer.printsReport()) {
        PageReport report;
        report.body = table;
        session.printer.body(report, {});
    } else {
        for (const QStringList& row : tableRows(table))
            session.printer.row(row);
    }
    co_return 0;
}

} // namespace velt
