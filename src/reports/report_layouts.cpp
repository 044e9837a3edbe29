#include "reports/report_layouts.h"

namespace velt::reports {

namespace {

const QString CrLf = QStringLiteral("\r\n");

QString line(const QString& label, const QString& value) {
    return label + value.trimmed() + CrLf;
}

PageReport withTable(const QString& fileName, const QString& title, const QString& parameters, const ReportTable& table,
                     int columns) {
    PageReport report{fileName, title, parameters, table, columns, QString()};
    return report;
}

PageReport withBody(const QString& fileName, const QString& title, const QString& parameters, const QString& body) {
    return PageReport{fileName, title, parameters, std::nullopt, 0, body};
}

} // namespace

PageReport dns(const QString& host, const QString& server, const ReportTable& records) {
    return withTable(QStringLiteral("dnsquery.txt"), QStringLiteral("Output From the DNS Utility..."),
                     line(QStringLiteral("Hostname Queried For: "), host) +
                         line(QStringLiteral("DNS Server Used: "), server) + CrLf,
                     records, 3);
}

PageReport ipScanner(const QString& startIp, const QString& firstThree, const QString& endIp,
                     const ReportTable& hosts) {
    return withTable(QStringLiteral("ipscan.txt"), QStringLiteral("Output From the IP Scanner Utility..."),
                     line(QStringLiteral("Starting IP Address: "), startIp) + QStringLiteral("Ending IP Address: ") +
                         firstThree.trimmed() + endIp.trimmed() + CrLf + CrLf,
                     hosts, 2);
}

PageReport traceroute(const QString& host, const ReportTable& hops) {
    return withTable(QStringLiteral("tracert.txt"), QStringLiteral("Output From the Traceroute Utility..."),
                     line(QStringLiteral("TraceRoute To: "), host) + CrLf, hops, 4);
}

PageReport ping(const QString& host, const QString& times, const QString& ttl, const QString& text,
                const ReportTable& replies) {
    // The status column is left out of the file.
    return withTable(QStringLiteral("ping.txt"), QStringLiteral("Output From the Ping Utility..."),
                     line(QStringLiteral("Ping Host: "), host) + line(QStringLiteral("Number Of Ping Times: "), times) +
                         line(QStringLiteral("Packet Time to Live (TTL): "), ttl) +
                         line(QStringLiteral("Ping Text Sent: "), text) + CrLf,
                     replies, 4);
}

PageReport whois(const QString& server, const QString& domain, const QString& answer) {
    return withBody(
        QStringLiteral("whois.txt"), QStringLiteral("Output From the Whois Utility..."),
        line(QStringLiteral("Whois Server: "), server) + line(QStringLiteral("Whois Domain: "), domain) + CrLf, answer);
}

PageReport finger(const QString& query, const QString& answer) {
    return withBody(QStringLiteral("finger.txt"), QStringLiteral("Output From the Finger Utility..."),
                    line(QStringLiteral("Finger Query: "), query) + CrLf, answer);
}

PageReport portScanner(const QString& beginPort, const QString& endPort, bool remote, const QString& host,
                       const ReportTable& ports) {
    QString parameters =
        line(QStringLiteral("Beginning Port: "), beginPort) + line(QStringLiteral("Ending Port: "), endPort);
    if (remote)
        parameters +=
            QStringLiteral("Scan Type: Remote") + CrLf + line(QStringLiteral("Scan Host Address: "), host) + CrLf;
    else
        parameters += QStringLiteral("Scan Type: Local") + CrLf + CrLf;
    return withTable(QStringLiteral("portscan.txt"), QStringLiteral("Output From the Port Scanner Utility..."),
                     parameters, ports, 4);
}

PageReport timeAndQuote(const QString& qodServer, const QString& quote, const QString& timeServer,
                        const QString& time) {
    return withBody(QStringLiteral("qodtime.txt"),
                    QStringLiteral("Output From the Quote of the Day (QOD) & Time Utilities..."),
                    QStringLiteral("QoD Server Queried: ") + qodServer + CrLf + CrLf + QStringLiteral("Quote: ") +
                        CrLf + quote + CrLf + CrLf + CrLf + QStringLiteral("Time Server Queried: ") + timeServer +
                        CrLf + CrLf + QStringLiteral("Time Returned (UTC): ") + time + CrLf + CrLf,
                    QString());
}

PageReport localInfo(const ReportTable& facts) {
    return withTable(QStringLiteral("localinfo.txt"),
                     QStringLiteral("Output From the Localhost Information Utility..."), QString(), facts, 2);
}

} // namespace velt::reports
