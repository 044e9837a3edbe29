#include "cli_process.h"
#include "private_network.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using clitest::runCli;

namespace {

// Plain literals: moc cannot read a raw string here.
const char* ZoneText = "$ORIGIN cli.test.\n"
                       "$TTL 3600\n"
                       "@     IN SOA  ns1.cli.test. hostmaster.cli.test. 2026121301 3600 900 1209600 60\n"
                       "@     IN NS   ns1\n"
                       "@     IN MX   10 mail\n"
                       "ns1   IN A    127.0.0.1\n"
                       "mail  IN A    192.0.2.25\n"
                       "host  IN A    192.0.2.10\n"
                       "host  IN AAAA 2001:db8::10\n"
                       "www   IN CNAME host\n"
                       "note  IN TXT  \"one, \\\"two\\\"\"\n";

const char* ReverseZoneText = "$ORIGIN 2.0.192.in-addr.arpa.\n"
                              "$TTL 3600\n"
                              "@   IN SOA  ns1.cli.test. hostmaster.cli.test. 2026121301 3600 900 1209600 60\n"
                              "@   IN NS   ns1.cli.test.\n"
                              "10  IN PTR  host.cli.test.\n";

const char* Reverse6ZoneText = "$ORIGIN 8.b.d.0.1.0.0.2.ip6.arpa.\n"
                               "$TTL 3600\n"
                               "@   IN SOA  ns1.cli.test. hostmaster.cli.test. 2026121301 3600 900 1209600 60\n"
                               "@   IN NS   ns1.cli.test.\n"
                               "0.1.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0 IN PTR host.cli.test.\n";

} // namespace

// dns from the command line against a real nsd on 127.0.0.1:53, in a network namespace of the
// test's own; single questions, failures, and the pipelined batch.
class TestCliDns : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QProcess m_nsd;

    static QList<QStringList> jsonRows(const QByteArray& out, const QStringList& keys) {
        bool ok = false;
        const QList<QStringList> rows = clitest::jsonRows(out, keys, &ok);
        return ok ? rows : QList<QStringList>{{"not JSON: " + QString::fromUtf8(out)}};
    }

    QString writeBatch(const QByteArray& text) {
        const QString path = m_dir.filePath(QStringLiteral("batch.txt"));
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(text);
        return path;
    }

private slots:
    void initTestCase() {
        if (!velttest::insidePrivateNetwork())
            QSKIP("needs root: the DNS server runs in a network namespace of the test's own");
        QVERIFY(m_dir.isValid());
        QFile zone(m_dir.filePath(QStringLiteral("cli.zone")));
        QVERIFY(zone.open(QIODevice::WriteOnly));
        zone.write(ZoneText);
        zone.close();
        QFile reverse(m_dir.filePath(QStringLiteral("reverse.zone")));
        QVERIFY(reverse.open(QIODevice::WriteOnly));
        reverse.write(ReverseZoneText);
        reverse.close();
        QFile reverse6(m_dir.filePath(QStringLiteral("reverse6.zone")));
        QVERIFY(reverse6.open(QIODevice::WriteOnly));
        reverse6.write(Reverse6ZoneText);
        reverse6.close();
        QFile conf(m_dir.filePath(QStringLiteral("nsd.conf")));
        QVERIFY(conf.open(QIODevice::WriteOnly));
        // A global IPv6 address of the namespace's own for a server name with only an IPv6 address:
        // the resolver maps "::1" in a hosts file to 127.0.0.1 for IPv4 look-ups.
        QCOMPARE(
            QProcess::execute(QStringLiteral("ip"), {"-6", "addr", "add", "2001:db8::53/128", "dev", "lo", "nodad"}),
            0);
        // A link-local address, reached only through its zone (a veth pair of the namespace's own).
        QCOMPARE(
            QProcess::execute(QStringLiteral("ip"), {"link", "add", "vdns0", "type", "veth", "peer", "name", "vdns1"}),
            0);
        for (const char* link : {"vdns0", "vdns1"})
            QCOMPARE(QProcess::execute(QStringLiteral("ip"), {"link", "set", link, "up"}), 0);
        QCOMPARE(QProcess::execute(QStringLiteral("ip"), {"-6", "addr", "add", "fe80::53/64", "dev", "vdns0", "nodad"}),
                 0);
        conf.write(QStringLiteral("server:\n  ip-address: 127.0.0.1\n  ip-address: ::1\n  ip-address: 2001:db8::53\n"
                                  "  ip-address: fe80::53%vdns0\n"
                                  "  port: 53\n  username: \"\"\n"
                                  "  zonesdir: \"%1\"\n  pidfile: \"%1/nsd.pid\"\n  database: \"\"\n"
                                  "  xfrdfile: \"%1/xfrd.state\"\n  zonelistfile: \"%1/zone.list\"\n"
                                  "  verbosity: 0\n  rrl-ratelimit: 0\n  rrl-whitelist-ratelimit: 0\n"
                                  "remote-control:\n  control-enable: no\n"
                                  "zone:\n  name: cli.test\n  zonefile: cli.zone\n"
                                  "zone:\n  name: 2.0.192.in-addr.arpa\n  zonefile: reverse.zone\n"
                                  "zone:\n  name: 8.b.d.0.1.0.0.2.ip6.arpa\n  zonefile: reverse6.zone\n")
                       .arg(m_dir.path())
                       .toUtf8());
        conf.close();
        m_nsd.setProgram(QStringLiteral("nsd"));
        m_nsd.setArguments({QStringLiteral("-d"), QStringLiteral("-c"), conf.fileName()});
        m_nsd.setProcessChannelMode(QProcess::ForwardedChannels);
        m_nsd.start();
        QVERIFY(m_nsd.waitForStarted());
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 10000 &&
               runCli({"dns", "-s", "127.0.0.1", "--timeout", "200", "ns1.cli.test"}).status != 0)
            QThread::msleep(50);
        QCOMPARE(runCli({"dns", "-s", "127.0.0.1", "ns1.cli.test"}).status, 0);
    }
    void cleanupTestCase() {
        if (m_nsd.state() != QProcess::NotRunning) {
            m_nsd.terminate();
            if (!m_nsd.waitForFinished(3000))
                m_nsd.kill();
            m_nsd.waitForFinished();
        }
    }

    void reportAndJsonAgree_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("firstRow"); // name and type of the first answer
        QTest::newRow("MX") << "MX"
                            << "cli.test" << QStringList{"cli.test", "MX"};
        QTest::newRow("A") << "a"
                           << "host.cli.test" << QStringList{"host.cli.test", "A"};
        QTest::newRow("CNAME") << "A"
                               << "www.cli.test" << QStringList{"www.cli.test", "CNAME"};
        QTest::newRow("TXT by number") << "16"
                                       << "note.cli.test" << QStringList{"note.cli.test", "TXT"};
    }
    void reportAndJsonAgree() {
        QFETCH(QString, type);
        QFETCH(QString, name);
        QFETCH(QStringList, firstRow);
        const clitest::Result report = runCli({"dns", "-s", "127.0.0.1", "-t", type, "-f", "report", name});
        QCOMPARE(report.status, 0);
        QVERIFY(report.out.contains(("Hostname Queried For: " + name + "\r\nDNS Server Used: 127.0.0.1\r\n").toUtf8()));
        const clitest::Result json = runCli({"dns", "-s", "127.0.0.1", "-t", type, "-f", "json", name});
        QCOMPARE(json.status, 0);
        const QList<QStringList> rows = jsonRows(json.out, {"name", "type", "data"});
        QVERIFY(!rows.isEmpty());
        QCOMPARE(rows[0].mid(0, 2), firstRow);
        // The report's table is the JSON rows, cell for cell (an MX data text holds a line break).
        QString table = QStringLiteral("Name\tType\tData\t\r\n");
        for (const QStringList& row : rows)
            table += row.join(u'\t') + QStringLiteral("\t\r\n");
        QVERIFY2(report.out.contains(table.toLatin1() + "\r\n\r\n#####"), report.out.constData());
    }

    // As dig: -x, @server, a type after the name, and --short's data lines (dig writes names with
    // their closing dot, the tools of the window without).
    void likeDig_data() {
        QTest::addColumn<QStringList>("ours");
        QTest::addColumn<QStringList>("dig");
        QTest::addColumn<bool>("answered"); // dig prints data: the row is not two empty outputs
        QTest::newRow("reverse") << QStringList{"-x", "192.0.2.10", "--short", "@127.0.0.1"}
                                 << QStringList{"-x", "192.0.2.10", "+short", "@127.0.0.1"} << true;
        QTest::newRow("reverse IPv6") << QStringList{"-x", "2001:DB8:0::10", "--short", "@127.0.0.1"}
                                      << QStringList{"-x", "2001:DB8:0::10", "+short", "@127.0.0.1"} << true;
        QTest::newRow("reverse IPv6, no name") << QStringList{"-x", "2001:db8::11", "--short", "@127.0.0.1"}
                                               << QStringList{"-x", "2001:db8::11", "+short", "@127.0.0.1"} << false;
        QTest::newRow("IPv6 server") << QStringList{"host.cli.test", "AAAA", "--short", "@::1"}
                                     << QStringList{"host.cli.test", "AAAA", "+short", "@::1"} << true;
        // A server name with only an IPv6 address (from the hosts file) is asked over IPv6.
        QTest::newRow("IPv6-only server name")
            << QStringList{"host.cli.test", "AAAA", "--short", "@ns6.cli.test"}
            << QStringList{"host.cli.test", "AAAA", "+short", "@2001:db8::53"} << true;
        QTest::newRow("-6, the machine's server")
            << QStringList{"-6", "host.cli.test", "--short"} << QStringList{"host.cli.test", "+short", "@::1"} << true;
        QTest::newRow("link-local server with its zone")
            << QStringList{"host.cli.test", "AAAA", "--short", "@fe80::53%vdns0"}
            << QStringList{"host.cli.test", "AAAA", "+short", "@fe80::53%vdns0"} << true;
        QTest::newRow("IPv6 server, long form") << QStringList{"-x", "192.0.2.10", "--short", "-s", "0:0::1"}
                                                << QStringList{"-x", "192.0.2.10", "+short", "@0:0::1"} << true;
        QTest::newRow("address") << QStringList{"host.cli.test", "--short", "@127.0.0.1"}
                                 << QStringList{"host.cli.test", "+short", "@127.0.0.1"} << true;
        QTest::newRow("type after name") << QStringList{"cli.test", "NS", "--short", "@127.0.0.1"}
                                         << QStringList{"cli.test", "NS", "+short", "@127.0.0.1"} << true;
        QTest::newRow("cname chain") << QStringList{"@127.0.0.1", "--short", "www.cli.test"}
                                     << QStringList{"@127.0.0.1", "+short", "www.cli.test"} << true;
        QTest::newRow("no such name") << QStringList{"@127.0.0.1", "--short", "nope.cli.test"}
                                      << QStringList{"@127.0.0.1", "+short", "nope.cli.test"} << false;
    }
    void likeDig() {
        QFETCH(QStringList, ours);
        QFETCH(QStringList, dig);
        QFETCH(bool, answered);
        const clitest::Result result = runCli(QStringList{"dns"} + ours);
        QProcess process;
        process.start(QStringLiteral("dig"), dig);
        QVERIFY(process.waitForFinished(10000));
        QCOMPARE(result.status, process.exitCode());
        QString expected = QString::fromUtf8(process.readAllStandardOutput());
        expected.replace(QStringLiteral(".\n"), QStringLiteral("\n"));
        QCOMPARE(!expected.isEmpty(), answered);
        QCOMPARE(QString::fromUtf8(result.out), expected);
    }

    // The names of a block as nmap -sL finds them through the same DNS server.
    void ipscanLikeNmapList_data() {
        QTest::addColumn<QStringList>("ours");
        QTest::addColumn<QStringList>("nmapOptions");
        QTest::addColumn<int>("count");
        QTest::newRow("IPv4") << QStringList{"192.0.2.0/28"} << QStringList{"192.0.2.0/28"} << 16;
        QTest::newRow("IPv6") << QStringList{"2001:db8::/123"} << QStringList{"-6", "2001:db8::/123"} << 32;
        QTest::newRow("IPv6, -6") << QStringList{"-6", "2001:db8:0::10"} << QStringList{"-6", "2001:db8::10"} << 1;
    }
    void ipscanLikeNmapList() {
        QFETCH(QStringList, ours);
        QFETCH(QStringList, nmapOptions);
        QFETCH(int, count);
        const clitest::Result ran = runCli(QStringList{"ipscan"} + ours);
        QCOMPARE(ran.status, 0);
        QProcess nmap;
        nmap.start(QStringLiteral("nmap"), QStringList{"-sL", "--dns-servers", "127.0.0.1"} + nmapOptions);
        QVERIFY(nmap.waitForFinished(30000));
        QStringList expected;
        const QRegularExpression report(QStringLiteral("^Nmap scan report for (\\S+)(?: \\((\\S+)\\))?$"),
                                        QRegularExpression::MultilineOption);
        auto it = report.globalMatch(QString::fromUtf8(nmap.readAllStandardOutput()));
        while (it.hasNext()) {
            const auto match = it.next();
            expected.append(match.captured(2).isEmpty() ? match.captured(1)
                                                        : match.captured(2) + u' ' + match.captured(1));
        }
        QCOMPARE(expected.size(), count);
        QStringList lines;
        for (const QString& line : QString::fromUtf8(ran.out).split(u'\n', Qt::SkipEmptyParts))
            lines.append(line.simplified());
        QCOMPARE(lines, expected);
    }

    void ipscanJson() {
        const clitest::Result json = runCli({"ipscan", "-f", "json", "192.0.2.9-10"});
        QCOMPARE(json.out, QByteArray("{\"ip_address\":\"192.0.2.9\",\"hostname\":null}\n"
                                      "{\"ip_address\":\"192.0.2.10\",\"hostname\":\"host.cli.test\"}\n"));
    }

    // Exit status as dig's: 0 when a server answered (an error answer included, and said on
    // standard error), 9 when none did; the report format keeps the page's failure (1).
    void digExitStatus_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("no such name") << QStringList{"-f", "tsv", "@127.0.0.1", "nope.cli.test"} << 0
                                      << "veltnt-cli dns: DNS server returned an error: ";
        QTest::newRow("nobody listens") << QStringList{"-f", "tsv", "--timeout", "300", "@127.0.0.2", "host.cli.test"}
                                        << 9 << "veltnt-cli dns: query failed: ";
        QTest::newRow("address asked as it is") << QStringList{"-f", "tsv", "@127.0.0.1", "192.0.2.10"} << 0
                                                << "veltnt-cli dns: DNS server returned an error: ";
    }
    void digExitStatus() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, message);
        const clitest::Result result = runCli(QStringList{"dns"} + arguments);
        QCOMPARE(result.status, status);
        QVERIFY2(result.err.startsWith(message), qPrintable(result.err));
    }

    void failures_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("no such name, report") << QStringList{"dns", "-f", "report", "-s", "127.0.0.1", "nope.cli.test"}
                                              << 1 << "veltnt-cli dns: DNS server returned an error: ";
        QTest::newRow("nobody listens") << QStringList{"dns", "-s", "127.0.0.2", "--timeout", "500", "host.cli.test"}
                                        << 9 << "veltnt-cli dns: query failed: ";
        QTest::newRow("-4 and an IPv6 server") << QStringList{"dns", "-4", "-s", "::1", "host.cli.test"} << 2
                                               << "veltnt-cli dns: could not get an address for server '::1'";
        QTest::newRow("-6 and an IPv4 server") << QStringList{"dns", "-6", "@127.0.0.1", "host.cli.test"} << 2
                                               << "veltnt-cli dns: could not get an address for server '127.0.0.1'";
        QTest::newRow("link-local server without its zone")
            << QStringList{"dns", "-s", "FE80::53", "host.cli.test"} << 2
            << "veltnt-cli dns: link-local server 'fe80::53' needs its zone, as fe80::53%eth0";
        // An unknown host is 2 on every subcommand, as iputils ping has it (dig says 10).
        QTest::newRow("server unknown") << QStringList{"dns", "-s", "no-such-server.invalid", "host.cli.test"} << 2
                                        << "veltnt-cli dns: could not get an address for server "
                                           "'no-such-server.invalid'";
    }
    void failures() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, message);
        const clitest::Result result = runCli(arguments);
        QCOMPARE(result.status, status);
        QVERIFY2(result.err.startsWith(message), qPrintable(result.err));
        QCOMPARE(result.err.count(u'\n'), 1);
    }

    // A batch gives, in the order of its lines, the rows each question gives alone, over IPv4 and
    // IPv6 alike.
    void batchEqualsSingleQuestions_data() {
        QTest::addColumn<QString>("server");
        QTest::newRow("IPv4") << "127.0.0.1";
        QTest::newRow("IPv6") << "::1";
    }
    void batchEqualsSingleQuestions() {
        QFETCH(QString, server);
        const QList<QPair<QString, QString>> questions{
            {"host.cli.test", "A"}, {"cli.test", "MX"}, {"host.cli.test", "AAAA"}, {"note.cli.test", "TXT"}};
        QByteArray batch = "# questions\n\n";
        for (int i = 0; i < 200; ++i)
            batch += (questions[i % 4].first + u' ' + questions[i % 4].second + u'\n').toUtf8();
        const clitest::Result result =
            runCli({"dns", "-s", server, "--batch", writeBatch(batch), "-p", "16", "-f", "json"});
        QCOMPARE(result.status, 0);
        const QList<QStringList> rows = jsonRows(result.out, {"query", "status", "name", "type", "data"});

        QList<QStringList> expected;
        QList<QList<QStringList>> single;
        for (const auto& [name, type] : questions)
            single.append(jsonRows(runCli({"dns", "-s", "127.0.0.1", "-t", type, "-f", "json", name}).out,
                                   {"name", "type", "data"}));
        for (int i = 0; i < 200; ++i) {
            for (const QStringList& row : single[i % 4])
                expected.append(
                    QStringList{questions[i % 4].first + u' ' + questions[i % 4].second, rows.value(0).value(1)} + row);
        }
        QCOMPARE(rows, expected);
    }

    void batchWithFailuresFromStandardInput() {
        const clitest::Result result =
            runCli({"dns", "-s", "127.0.0.1", "--batch", "-", "-f", "tsv"}, 30000, "host.cli.test\nnope.cli.test MX\n");
        QCOMPARE(result.status, 1);
        const QList<QStringList> rows = clitest::tsvRows(result.out);
        // The answer, then nsd's authority and additional records, then the failed question's row.
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows[0].mid(0, 1) + rows[0].mid(2),
                 (QStringList{"host.cli.test A", "host.cli.test", "A", "192.0.2.10"}));
        QCOMPARE(rows[3].mid(0, 1) + rows[3].mid(2), (QStringList{"nope.cli.test MX", "", "", ""}));
        QVERIFY2(rows[3][1].startsWith("DNS Server Returned An Error: "), qPrintable(rows[3][1]));
    }

    void batchReportsOnePerQuestion() {
        const clitest::Result result =
            runCli({"dns", "-f", "report", "-s", "127.0.0.1", "--batch", writeBatch("host.cli.test A\ncli.test MX\n")});
        QCOMPARE(result.status, 0);
        QCOMPARE(result.out.count("##################### END OF REPORT #####################\r\n"), 2);
        QVERIFY(result.out.indexOf("Hostname Queried For: host.cli.test") <
                result.out.indexOf("Hostname Queried For: cli.test"));
    }

    void badUsage_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("no name") << QStringList{"dns", "-s", "127.0.0.1"}
                                 << "please specify a domain or hostname to query for";
        QTest::newRow("bad type") << QStringList{"dns", "-s", "127.0.0.1", "-t", "BOGUS", "x"}
                                  << "--type takes a record type such as A, MX or 15, not 'BOGUS'";
        QTest::newRow("-x with a name") << QStringList{"dns", "-x", "host.cli.test"}
                                        << "-x takes an IPv4 or IPv6 address, not 'host.cli.test'";
        QTest::newRow("name and batch") << QStringList{"dns", "-s", "127.0.0.1", "--batch", "/dev/null", "x"}
                                        << "a name and --batch do not go together";
        QTest::newRow("ipscan -4, IPv6 block")
            << QStringList{"ipscan", "-4", "2001:db8::/120"} << "'2001:db8::/120' is not an IPv4 target";
        QTest::newRow("ipscan, IPv6 block too wide")
            << QStringList{"ipscan", "2001:db8::/111"} << "'2001:db8::/111' is no address, run";
        QTest::newRow("-4 and -6") << QStringList{"dns", "-4", "-6", "host.cli.test"} << "-4 and -6 do not go together";
        QTest::newRow("missing batch file") << QStringList{"dns", "-s", "127.0.0.1", "--batch", "/nonexistent/q"}
                                            << "cannot read the batch file '/nonexistent/q'";
    }
    void badUsage() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const clitest::Result result = runCli(arguments);
        QCOMPARE(result.status, 2);
        QVERIFY2(result.err.startsWith("veltnt-cli " + arguments.constFirst() + ": " + message),
                 qPrintable(result.err));
    }

    void badBatchLine_data() {
        QTest::addColumn<QByteArray>("batch");
        QTest::addColumn<QString>("message");
        QTest::newRow("three words") << QByteArray("host.cli.test A\nthree words here\n")
                                     << "line 2 of the batch file is not \"name type\"";
        // A line is quoted with its control characters shown, never sent to the terminal.
        QTest::newRow("escape in the type") << QByteArray("host.cli.test \x1b[2JA\n")
                                            << "line 1 of the batch file has an unknown record type '\\x1b[2JA'";
    }
    void badBatchLine() {
        QFETCH(QByteArray, batch);
        QFETCH(QString, message);
        const clitest::Result result = runCli({"dns", "-s", "127.0.0.1", "--batch", writeBatch(batch)});
        QCOMPARE(result.status, 2);
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        QVERIFY2(!result.err.contains(QChar(0x1b)), qPrintable(result.err));
    }
};

VELT_PRIVATE_NETWORK_TEST_MAIN(
    QCoreApplication, TestCliDns,
    (velttest::FileOverlays{{QStringLiteral("/etc/hosts"), QByteArray("127.0.0.1 localhost\n"
                                                                      "2001:db8::53 ns6.cli.test\n")},
                            {QStringLiteral("/etc/resolv.conf"),
                             QByteArray("nameserver 127.0.0.1\nnameserver ::1\noptions timeout:1 attempts:1\n")}}))
#include "tst_cli_dns.moc"
