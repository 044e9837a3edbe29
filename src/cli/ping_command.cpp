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
#include "icmp/timed_pings.h"
#include "reports/report_layouts.h"

#include <QCommandLineParser>
#include <QElapsedTimer>

#include <unistd.h>

namespace velt {

namespace {

constexpr int DefaultPayloadSize = 56; // as iputils: 64 bytes of ICMP, 84 with the IP header
constexpr int IcmpHeader = 8;
constexpr int Ipv4Header = 20;
// Below this, only root may send (a flood is a privileged thing to do).
constexpr double MinimalUserInterval = 0.2;

// What iputils ping says of an ICMP error instead of a reply.
QString icmpErrorText(int type, int code) {
    switch (type) {
    case 3: {
        static const char* const texts[] = {"Destination Net Unreachable",
                                            "Destination Host Unreachable",
                                            "Destination Protocol Unreachable",
                                            "Destination Port Unreachable",
                                            "Frag needed and DF set",
                                            "Source Route Failed",
                                            "Destination Net Unknown",
                                            "Destination Host Unknown",
                                            "Source Host Isolated",
                                            "Destination Net Prohibited",
                                            "Destination Host Prohibited",
                                            "Destination Net Unreachable for Type of Service",
                                            "Destination Host Unreachable for Type of Service",
                                            "Packet filtered",
                                            "Precedence Violation",
                                            "Precedence Cutoff"};
        if (code >= 0 && code < int(std::size(texts)))
            return QString::fromLatin1(texts[code]);
        return QStringLiteral("Dest Unreachable, Bad Code: %1").arg(code);
    }
    case 4:
        return QStringLiteral("Source Quench");
    case 11:
        return code == 1 ? QStringLiteral("Frag reassembly time exceeded") : QStringLiteral("Time to live exceeded");
    case 12:
        return QStringLiteral("Parameter problem");
    default:
        return QStringLiteral("Bad ICMP type: %1").arg(type);
    }
}

// What iputils ping says of an ICMPv6 error instead of a reply.
QString icmp6ErrorText(int type, int code) {
    switch (type) {
    case 1: {
        static const char* const texts[] = {"No route",
                                            "Administratively prohibited",
                                            "Beyond scope",
                                            "Address unreachable",
                                            "Port unreachable",
                                            "Source address failed ingress/egress policy",
                                            "Reject route to destination"};
        if (code >= 0 && code < int(std::size(texts)))
            return QStringLiteral("Destination unreachable: ") + QString::fromLatin1(texts[code]);
        return QStringLiteral("Destination unreachable: Unknown code %1").arg(code);
    }
    case 2:
        return QStringLiteral("Packet too big");
    case 3:
        return code == 0   ? QStringLiteral("Time exceeded: Hop limit")
               : code == 1 ? QStringLiteral("Time exceeded: Defragmentation failure")
                           : QStringLiteral("Time exceeded: code %1").arg(code);
    case 4:
        return QStringLiteral("Parameter problem: code %1").arg(code);
    default:
        return QStringLiteral("unknown icmp type: %1").arg(type);
    }
}

QString errorText(const EchoReply& reply) {
    return reply.ipv6 ? icmp6ErrorText(reply.icmpType, reply.icmpCode) : icmpErrorText(reply.icmpType, reply.icmpCode);
}

} // namespace

QString PingCommand::summary() const {
    return QStringLiteral("ICMP echo requests to a host, as iputils ping sends them: one every interval, a line per "
                          "reply, statistics at the end (also on Ctrl+C).");
}

void PingCommand::addOptions(QCommandLineParser& parser) {
    parser.addPositionalArgument(QStringLiteral("host"),
                                 QStringLiteral("Host name, IPv4 or IPv6 address (a name with an IPv4 address is "
                                                "pinged over IPv4 unless -6 is given)."),
                                 QStringLiteral("<host>"));
    parser.addOption(cli_options::valued({QStringLiteral("c"), QStringLiteral("count")},
                                         QStringLiteral("Stop after this many requests; 0 for no end (stop with "
                                                        "Ctrl+C)."),
                                         QStringLiteral("count"), QStringLiteral("0")));
    parser.addOption(cli_options::valued({QStringLiteral("i"), QStringLiteral("interval")},
                                         QStringLiteral("Seconds between requests (fractions allowed; below 0.2 "
                                                        "only for root)."),
                                         QStringLiteral("seconds"), QStringLiteral("1")));
    parser.addOption(cli_options::valued({QStringLiteral("W"), QStringLiteral("timeout")},
                                         QStringLiteral("Seconds each request waits for its reply."),
                                         QStringLiteral("seconds"), QStringLiteral("10")));
    parser.addOption(cli_options::valued({QStringLiteral("s"), QStringLiteral("size")},
                                         QStringLiteral("Bytes of payload per request (over IPv6 at most 65487)."),
                                         QStringLiteral("0-65507"), QStringLiteral("56")));
    parser.addOption(QCommandLineOption({QStringLiteral("text")},
                                        QStringLiteral("Text carried by each request instead of -s bytes (the "
                                                       "page's field; the page sends \"PING\")."),
                                        QStringLiteral("text")));
    parser.addOption(cli_options::valued({QStringLiteral("t"), QStringLiteral("ttl")},
                                         QStringLiteral("Time-to-live (IPv6: hop limit) of each request."),
                                         QStringLiteral("1-255"), QStringLiteral("64")));
    parser.addOption(QCommandLineOption({QStringLiteral("n"), QStringLiteral("numeric")},
                                        QStringLiteral("Addresses only (always so; taken for iputils' habit).")));
    cli_options::addFamilyOptions(parser);
}

QString PingCommand::readOptions(const QCommandLineParser& parser) {
    QString error;
    const auto host = cli_options::single(parser, QStringLiteral("host"), error);
    if (!host)
        return error;
    if (isBlankHost(*host))
        return QStringLiteral("Must Specify A Hostname or IP Address!");
    const auto count = cli_options::integer(parser, QStringLiteral("count"), 0, 1000000000, error);
    if (!count)
        return error;
    const auto ttl = cli_options::integer(parser, QStringLiteral("ttl"), 1, 255, error);
    if (!ttl)
        return error;
    const auto size = cli_options::integer(parser, QStringLiteral("size"), 0, MaxEchoPayload, error);
    if (!size)
        return error;
    const auto interval = cli_options::seconds(parser, QStringLiteral("interval"), 0, 3600, error);
    if (!interval)
        return error;
    if (*interval < MinimalUserInterval && ::geteuid() != 0)
        return QStringLiteral("cannot flood; minimal interval allowed for user is 200ms");
    const auto wait = cli_options::seconds(parser, QStringLiteral("timeout"), 0.001, 3600, error);
    if (!wait)
        return error;
    if (parser.isSet(QStringLiteral("text")) && parser.isSet(QStringLiteral("size")))
        return QStringLiteral("--text and --size both set the payload; give one");
    const auto family = cli_options::family(parser, error);
    if (!family)
        return error;
    m_choice = *family;
    m_host = host->trimmed();
    m_count = *count;
    m_ttl = *ttl;
    m_intervalSeconds = *interval;
    m_waitMs = std::max(1, int(*wait * 1000 + 0.5));
    m_payload = parser.isSet(QStringLiteral("text")) ? parser.value(QStringLiteral("text")) : QString(*size, u'@');
    m_pageRows =
        parser.isSet(QStringLiteral("pace")) || parser.value(QStringLiteral("format")) == QLatin1String("report");
    if (m_pageRows && !parser.isSet(QStringLiteral("text")))
        m_payload = QStringLiteral("PING");
    return QString();
}

QCoro::Task<int> PingCommand::run(CliSession& session) {
    const QString address = co_await icmp_lookups::addressOf(session.context, m_host, m_choice);
    if (address.isEmpty()) {
        session.failure(QStringLiteral("cannot find the host '%1'").arg(m_host));
        co_return UnknownHostStatus;
    }
    // An ICMPv6 request carries less: its IPv6 header is twice the size of IPv4's.
    if (address.contains(u':') && m_payload.toLatin1().size() > MaxEcho6Payload) {
        session.failure(QStringLiteral("%1 bytes of payload do not fit one ICMPv6 echo request (at most %2)")
                            .arg(m_payload.toLatin1().size())
                            .arg(MaxEcho6Payload));
        co_return 2;
    }
    if (m_pageRows)
        co_return co_await runPageRows(session, address);
    co_return co_await runClassic(session, address);
}

QCoro::Task<int> PingCommand::runClassic(CliSession& session, QString address) {
    const bool text = session.printer.format() == OutputFormat::Text;
    const int payloadSize = int(m_payload.toLatin1().size());
    // iputils words the first line of an IPv6 run its own way.
    if (text && address.contains(u':'))
        session.printer.line(QStringLiteral("PING %1(%2) %3 data bytes").arg(m_host, address).arg(payloadSize));
    else if (text)
        session.printer.line(QStringLiteral("PING %1 (%2) %3(%4) bytes of data.")
                                 .arg(m_host, address)
                                 .arg(payloadSize)
                                 .arg(payloadSize + IcmpHeader + Ipv4Header));
    else
        session.printer.begin(PageReport{},
                              {QStringLiteral("Sequence"), QStringLiteral("From"), QStringLiteral("Bytes"),
                               QStringLiteral("TTL"), QStringLiteral("Time ms"), QStringLiteral("Error")});

    PingStatistics statistics;
    TimedPings pings;
    pings.address = address;
    pings.count = m_count;
    pings.intervalMs = int(m_intervalSeconds * 1000 + 0.5);
    pings.waitMs = m_waitMs;
    pings.ttl = m_ttl;
    pings.payload = m_payload;
    pings.onFinished = [&](const TimedPing& ping) {
        statistics.add(ping);
        const EchoReply& r = ping.reply;
        const bool reply = ping.status == EchoStatus::Success;
        const bool error = !reply && r.icmpType > 0;
        if (!text) {
            if (reply || error)
                session.printer.typedRow({ping.sequence, r.addressText(),
                                          reply ? QVariant(r.DataSize + IcmpHeader) : QVariant(),
                                          reply && r.replyTtl >= 0 ? QVariant(r.replyTtl) : QVariant(),
                                          reply ? QVariant(r.roundTripMicros / 1000.0) : QVariant(),
                                          error ? QVariant(errorText(r)) : QVariant()});
            else // lost: no time, as iputils shows none
                session.printer.typedRow({ping.sequence, QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
            return;
        }
        if (reply) {
            QString line = QStringLiteral("%1 bytes from %2: icmp_seq=%3")
                               .arg(r.DataSize + IcmpHeader)
                               .arg(r.addressText())
                               .arg(ping.sequence);
            if (r.replyTtl >= 0)
                line += QStringLiteral(" ttl=%1").arg(r.replyTtl);
            line += QStringLiteral(" time=%1 ms").arg(r.roundTripMicros / 1000.0, 0, 'f', 3);
            session.printer.line(line);
        } else if (error) {
            session.printer.line(
                QStringLiteral("From %1 icmp_seq=%2 %3").arg(r.addressText()).arg(ping.sequence).arg(errorText(r)));
        }
    };
    session.context.setStatus(QStringLiteral("Pinging ") + address + QStringLiteral("..."));
    QElapsedTimer clock;
    clock.start();
    const bool opened = co_await pings.run(session.context);
    if (!opened) {
        session.failure(pings.openFailure());
        co_return 2;
    }
    statistics.transmitted = pings.sent();
    statistics.elapsedMs = clock.elapsed();
    if (text) {
        session.printer.line(QString());
        session.printer.line(QStringLiteral("--- %1 ping statistics ---").arg(m_host));
        for (const QString& line : statistics.lines())
            session.printer.line(line);
        if (statistics.received == 0) // iputils ends such a run with an empty line
            session.printer.line(QString());
    }
    session.context.setStatus(QStringLiteral("Ping Complete"));
    co_return statistics.received > 0 ? 0 : 1;
}

QCoro::Task<int> PingCommand::runPageRows(CliSession& session, QString address) {
    QStringList columns;
    for (const ColumnSpec& column : columnSet(QStringLiteral("Ping"), 12000))
        columns.append(column.caption);
    // The page also looks the address's name up, but only its status line shows it: the command
    // line names the address and spares the look-up.
    const QString name = address;
    session.context.setStatus(QStringLiteral("Pinging ") + name + QStringLiteral("..."));
    const QString countText = QString::number(m_count == 0 ? EchoSeries::Endless : m_count);
    session.printer.begin(reports::ping(m_host, countText, QString::number(m_ttl), m_payload, ReportTable{columns, {}}),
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
    request.count = m_count == 0 ? EchoSeries::Endless : m_count;
    request.payload = m_payload;
    request.ttl = m_ttl;
    request.delay = QString::number(m_intervalSeconds);
    const bool opened = co_await series.run(session.context, request);
    if (!opened) {
        session.failure(series.openFailure());
        co_return 2;
    }
    session.context.setStatus(QStringLiteral("Ping Complete"));
    // Like the classic tool: a failure when no request brought a reply.
    co_return replies > 0 ? 0 : 1;
}

} // namespace velt
