#include "cli_process.h"
#include "private_network.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

using clitest::runCli;

// portscan from the command line, in a network namespace of its own where only this test's
// servers listen (tests/portscan/port_servers.py): a web server, an echo service, a silent one,
// an FTP greeting and one that floods.
class TestCliPortscan : public QObject {
    Q_OBJECT

    QProcess m_servers;

    static QList<QStringList> rowsOf(const QByteArray& json, bool* ok) {
        return clitest::jsonRows(json, {"port", "status", "normally", "port_response"}, ok);
    }

    // The scan's own JSON rows (typed: the port a number, null for nothing), as texts without the host.
    static QList<QStringList> typedRowsOf(const QByteArray& json) {
        QList<QStringList> rows;
        for (const QByteArray& line : json.split('\n')) {
            if (line.isEmpty())
                continue;
            const QJsonObject object = QJsonDocument::fromJson(line).object();
            QStringList row;
            for (const char* key : {"port", "status", "normally", "port_response"})
                row.append(object.value(QLatin1String(key)).toVariant().toString());
            rows.append(row);
        }
        return rows;
    }

    // "PORT/tcp open" lines of nmap's or our text, per "... scan report for" host.
    static QMap<QString, QStringList> openPorts(const QByteArray& text) {
        QMap<QString, QStringList> ports;
        QString host;
        for (const QString& line : QString::fromUtf8(text).split(u'\n')) {
            const auto report = QRegularExpression(QStringLiteral("[Ss]can report for (\\S+)")).match(line);
            if (report.hasMatch())
                host = report.captured(1);
            const auto open = QRegularExpression(QStringLiteral("^(\\d+)/tcp +open")).match(line);
            if (open.hasMatch())
                ports[host].append(open.captured(1));
        }
        return ports;
    }

private slots:
    void initTestCase() {
        if (!velttest::insidePrivateNetwork())
            QSKIP("needs root: port scans of loopback run in a network namespace of their own");
        m_servers.setProgram(QStringLiteral("python3"));
        m_servers.setArguments({QStringLiteral(VELT_PORT_SERVERS), QStringLiteral("http:2001"),
                                QStringLiteral("echo:2002"), QStringLiteral("silent:2003"), QStringLiteral("ftp:2004"),
                                QStringLiteral("flood:2005")});
        m_servers.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_servers.start();
        QVERIFY(m_servers.waitForReadyRead(10000));
        QCOMPARE(m_servers.readLine().trimmed(), QByteArray("ready"));
    }
    void cleanupTestCase() {
        if (m_servers.state() != QProcess::NotRunning) {
            m_servers.closeWriteChannel();
            if (!m_servers.waitForFinished(3000))
                m_servers.kill();
            m_servers.waitForFinished();
        }
    }

    // The fast scan finds the same open ports with the same answers as the window's engine.
    void fastEqualsSequential() {
        const QStringList range{"portscan", "-b", "1995", "-e", "2008", "-t", "300", "-f", "json"};
        const clitest::Result fast = runCli(range + QStringList{"--all"});
        const clitest::Result paced = runCli(range + QStringList{"--pace"}, 60000);
        QCOMPARE(fast.status, 0);
        QCOMPARE(paced.status, 0);
        bool ok = false;
        const QList<QStringList> fastRows = typedRowsOf(fast.out);
        const QList<QStringList> pacedRows = rowsOf(paced.out, &ok);
        QVERIFY(ok);
        QCOMPARE(fastRows.size(), 14);
        QCOMPARE(fastRows, pacedRows);
        QStringList open;
        for (const QStringList& row : fastRows) {
            if (row[1] == QLatin1String("Open"))
                open.append(row[0]);
        }
        QCOMPARE(open, (QStringList{"2001", "2002", "2003", "2004", "2005"}));
        QVERIFY(fastRows[6][3].startsWith("HTTP Deamon (Apache) - Data: HTTP/1.1 400 Bad Request\r\n"));
        QCOMPARE(fastRows[8][3], QStringLiteral("Unknown Service - Data: "));
        QCOMPARE(fastRows[9][3], QString::fromLatin1("FTP Deamon - Data: 220 \xe9t\xe9 \xff FTP server ready\r\n"));
        QCOMPARE(fastRows[10][3], QStringLiteral("Unknown Service - Data: ") + QString(2500, u'x'));
    }

    void reportRowsInPortOrder() {
        const clitest::Result result = runCli({"portscan", "-b", "1999", "-e", "2002", "-t", "300", "-f", "report"});
        QCOMPARE(result.status, 0);
        QVERIFY(result.out.contains("Beginning Port: 1999\r\nEnding Port: 2002\r\nScan Type: Local\r\n\r\n"
                                    "Port\tStatus\tNormally\tPort Response\t\r\n1999\tClosed\t"));
        const QList<QStringList> rows = clitest::reportRows(result.out, QStringLiteral("Port\t"));
        QCOMPARE(rows.size() >= 4, true);
        QCOMPARE(rows[0].value(0), QStringLiteral("1999"));
        QCOMPARE(rows[1].value(0), QStringLiteral("2000"));
        QCOMPARE(rows[2].value(0), QStringLiteral("2001"));
        QCOMPARE(rows[2].value(1), QStringLiteral("Open"));
    }

    void openOnlyAndNothingOpen() {
        const clitest::Result open = runCli({"portscan", "-b", "1", "-e", "3000", "--open", "-f", "csv"});
        QCOMPARE(open.status, 0);
        const QList<QByteArray> lines = open.out.split('\n');
        // Caption line, five open ports; an answer with line breaks is one quoted field.
        QVERIFY2(open.out.startsWith("Host,Port,Status,Normally,Port Response\r\n127.0.0.1,2001,Open,"),
                 open.out.constData());
        QVERIFY(open.out.contains("\r\n127.0.0.1,2005,Open,"));
        QVERIFY(!open.out.contains("Closed"));

        // As nmap: a scan that ran is a success, open ports or not.
        const clitest::Result none = runCli({"portscan", "-b", "3000", "-e", "3010", "-f", "tsv"});
        QCOMPARE(none.status, 0);
        QCOMPARE(none.out, QByteArray("Host\tPort\tStatus\tNormally\tPort Response\n"));
        const clitest::Result page = runCli({"portscan", "-b", "3000", "-e", "3010", "--pace", "--open", "-f", "tsv"});
        QCOMPARE(page.status, 1);
    }

    // Port lists and targets as nmap -sT takes them find the open ports nmap finds, host by host.
    void sameOpenPortsAsNmap_data() {
        QTest::addColumn<QStringList>("ports");
        QTest::addColumn<QStringList>("targets");
        QTest::newRow("list") << QStringList{"-p", "22,1999-2002,2004"} << QStringList{"127.0.0.1"};
        QTest::newRow("all ports") << QStringList{"-p", "-"} << QStringList{"127.0.0.1"};
        QTest::newRow("run of hosts") << QStringList{"-p", "2001-2003"} << QStringList{"127.0.0.1-3"};
        QTest::newRow("block") << QStringList{"-p", "2001"} << QStringList{"127.0.0.0/30"};
        QTest::newRow("two targets") << QStringList{"-p", "2002"} << QStringList{"127.0.0.2", "127.0.0.1"};
        QTest::newRow("IPv6 address") << QStringList{"-p", "1999-2005"} << QStringList{"::1"};
        QTest::newRow("IPv6 block") << QStringList{"-p", "2001,2002"} << QStringList{"::/126"};
    }
    void sameOpenPortsAsNmap() {
        QFETCH(QStringList, ports);
        QFETCH(QStringList, targets);
        const clitest::Result ours = runCli(QStringList{"portscan", "-t", "300"} + ports + targets, 120000);
        QCOMPARE(ours.status, 0);
        QProcess nmap;
        // nmap scans IPv6 targets only when told to.
        const QStringList family = targets.join(u' ').contains(u':') ? QStringList{"-6"} : QStringList{};
        nmap.start(QStringLiteral("nmap"), QStringList{"-sT", "-n", "-Pn"} + family + ports + targets);
        QVERIFY(nmap.waitForFinished(120000));
        const QMap<QString, QStringList> expected = openPorts(nmap.readAllStandardOutput());
        QVERIFY(!expected.isEmpty());
        QCOMPARE(openPorts(ours.out), expected);
        QVERIFY2(ours.out.contains("Not shown: "), ours.out.constData());
    }

    // The whole range, many connects in flight, with the descriptor limit far below the count.
    void wholeRangeUnderATightDescriptorLimit() {
        QProcess process;
        process.start(QStringLiteral("sh"), {QStringLiteral("-c"),
                                             QStringLiteral("ulimit -n 64; exec \"$0\" portscan -b 1 -e 65535 "
                                                            "-t 300 -f tsv"),
                                             QStringLiteral(VELT_CLI_PATH)});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 0);
        const QList<QByteArray> lines = process.readAllStandardOutput().split('\n');
        QStringList ports;
        for (const QByteArray& line : lines.mid(1)) {
            if (!line.isEmpty())
                ports.append(QString::fromLatin1(line.split('\t').value(1)));
        }
        QCOMPARE(ports, (QStringList{"2001", "2002", "2003", "2004", "2005"}));
    }

    void unknownHost() {
        const clitest::Result result = runCli({"portscan", "-b", "1", "-e", "2", "no-such-host.invalid"});
        QCOMPARE(result.status, 2);
        QVERIFY2(result.err.contains("cannot find the host 'no-such-host.invalid'"), qPrintable(result.err));
    }

    void badUsage_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("end below begin") << QStringList{"portscan", "-b", "10", "-e", "5"}
                                         << "--end 5 is below --begin 10";
        QTest::newRow("port 0") << QStringList{"portscan", "-b", "0"}
                                << "--begin takes a whole number from 1 to 65535, not '0'";
        QTest::newRow("port too big") << QStringList{"portscan", "-e", "65536"}
                                      << "--end takes a whole number from 1 to 65535, not '65536'";
        QTest::newRow("parallel 0") << QStringList{"portscan", "--max-parallel", "0"}
                                    << "--max-parallel takes a whole number from 1 to 65535, not '0'";
        QTest::newRow("two hosts for the page")
            << QStringList{"portscan", "--pace", "a", "b"} << "one host only for the page's scan, not 'a b'";
        QTest::newRow("bad port list") << QStringList{"portscan", "-p", "22,,80"}
                                       << "--ports takes a list such as 22,80,8000-8100 or -, not '22,,80'";
        QTest::newRow("block too wide") << QStringList{"portscan", "10.0.0.0/8"}
                                        << "'10.0.0.0/8' is no host, address, run (10.0.0.1-20) or block of at most "
                                           "65536 addresses (10.0.0.0/16, 2001:db8::/112)";
        QTest::newRow("IPv6 block too wide")
            << QStringList{"portscan", "2001:db8::/96"} << "'2001:db8::/96' is no host, address, run";
        QTest::newRow("-4 and an IPv6 address")
            << QStringList{"portscan", "-4", "-p", "22", "::1"} << "cannot find the host '::1'";
        QTest::newRow("-6 and an IPv4 address")
            << QStringList{"portscan", "-6", "-p", "22", "127.0.0.1"} << "cannot find the host '127.0.0.1'";
        QTest::newRow("-4 and -6") << QStringList{"portscan", "-4", "-6"} << "-4 and -6 do not go together";
        QTest::newRow("all and open") << QStringList{"portscan", "--all", "--open"}
                                      << "--all and --open do not go together";
    }
    void badUsage() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const clitest::Result result = runCli(arguments);
        QCOMPARE(result.status, 2);
        QCOMPARE(result.out, QByteArray());
        QVERIFY2(result.err.startsWith("veltnt-cli portscan: " + message), qPrintable(result.err));
    }
};

// A hosts file and a resolver that knows nothing: name look-ups fail at once, inside.
VELT_PRIVATE_NETWORK_TEST_MAIN(QCoreApplication, TestCliPortscan,
                               (velttest::FileOverlays{
                                   {QStringLiteral("/etc/hosts"), QByteArray("127.0.0.1 localhost\n")},
                                   {QStringLiteral("/etc/resolv.conf"),
                                    QByteArray("nameserver 127.0.0.1\noptions timeout:1 attempts:1\n")}}))
#include "tst_cli_portscan.moc"
