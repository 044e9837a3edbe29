#include "cli_process.h"
#include "routed_lab.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTest>

using clitest::runCli;

// ping, traceroute and ipscan from the command line, through a routed lab of namespaces:
// client -> router1 -> router2 -> target (203.0.113.2) and a host that drops echo requests
// (203.0.113.3). The program runs in the client namespace with its own hosts file.
class TestCliIcmp : public QObject {
    Q_OBJECT

    static QStringList column(const QList<QStringList>& rows, int index) {
        QStringList values;
        for (const QStringList& row : rows)
            values.append(row.value(index));
        return values;
    }

    // The program with one of its streams on a pseudo-terminal of its own (the other streams
    // piped): what it wrote to standard output through the pipe, and what the terminal got.
    enum class Stream { Out, Err };
    struct TerminalRun {
        QByteArray out;
        QByteArray terminal;
    };
    static TerminalRun onTerminal(Stream stream, const QStringList& arguments) {
        const QString script =
            QStringLiteral("import os, subprocess, sys\n"
                           "master, slave = os.openpty()\n"
                           "on_out = sys.argv[1] == 'out'\n"
                           "p = subprocess.Popen(sys.argv[2:], stdout=slave if on_out else subprocess.PIPE,\n"
                           "                     stderr=None if on_out else slave)\n"
                           "os.close(slave)\n"
                           "out = b'' if on_out else p.stdout.read()\n"
                           "seen = b''\n"
                           "try:\n"
                           "    while True:\n"
                           "        chunk = os.read(master, 65536)\n"
                           "        if not chunk: break\n"
                           "        seen += chunk\n"
                           "except OSError:\n"
                           "    pass\n"
                           "p.wait()\n"
                           "sys.stdout.buffer.write(out + b'|||' + seen)\n");
        QProcess python;
        python.start(QStringLiteral("python3"),
                     QStringList{QStringLiteral("-c"), script,
                                 stream == Stream::Out ? QStringLiteral("out") : QStringLiteral("err"),
                                 QStringLiteral(VELT_CLI_PATH)} +
                         arguments);
        if (!python.waitForFinished(30000))
            return {};
        const QByteArray both = python.readAllStandardOutput();
        const qsizetype cut = both.indexOf("|||");
        return cut < 0 ? TerminalRun{} : TerminalRun{both.left(cut), both.mid(cut + 3)};
    }

private slots:
    void init() { VELT_LAB_SKIP_UNLESS_INSIDE(); }

    // A classic tool's output with its times taken out (they differ from run to run).
    static QString withoutTimes(const QByteArray& out) {
        QString text = QString::fromUtf8(out);
        text.replace(QRegularExpression(QStringLiteral(" time=[0-9.]+ ms")), QStringLiteral(" time=T"));
        text.replace(QRegularExpression(QStringLiteral("  [0-9.]+ ms")), QStringLiteral("  T"));
        text.replace(QRegularExpression(QStringLiteral(", time [0-9]+ms")), QString());
        text.replace(QRegularExpression(QStringLiteral("rtt min/avg/max/mdev = [0-9./]+ ms")), QStringLiteral("rtt"));
        return text;
    }

    static clitest::Result runClassic(const QString& program, const QStringList& arguments) {
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished(60000))
            return {};
        return {process.exitCode(), process.readAllStandardOutput(), QString::fromUtf8(process.readAllStandardError())};
    }

    // The same requests give the lines iputils ping prints, with the same exit status.
    void pingMatchesIputils_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("status");
        QTest::newRow("replies") << QStringList{"-c", "3", "-i", "0.2"} << lab::Target << 0;
        QTest::newRow("payload size") << QStringList{"-c", "1", "-s", "100"} << lab::Target << 0;
        QTest::newRow("ttl expires") << QStringList{"-c", "2", "-i", "0.2", "-t", "1"} << lab::Target << 1;
        QTest::newRow("second router") << QStringList{"-c", "1", "-t", "2"} << lab::Target << 1;
        QTest::newRow("no reply") << QStringList{"-c", "2", "-i", "0.2", "-W", "1"} << lab::Dropper << 1;
        QTest::newRow("unrouted") << QStringList{"-c", "1", "-W", "1"} << lab::Unrouted << 1;
        QTest::newRow("IPv6 replies") << QStringList{"-c", "3", "-i", "0.2"} << lab::Target6 << 0;
        QTest::newRow("IPv6 payload size") << QStringList{"-c", "1", "-s", "100"} << lab::Target6 << 0;
        QTest::newRow("IPv6 hop limit expires") << QStringList{"-c", "2", "-i", "0.2", "-t", "1"} << lab::Target6 << 1;
        QTest::newRow("IPv6 silent second router") << QStringList{"-c", "1", "-t", "2", "-W", "1"} << lab::Target6 << 1;
        QTest::newRow("IPv6 no reply") << QStringList{"-c", "2", "-i", "0.2", "-W", "1"} << lab::Dropper6 << 1;
        QTest::newRow("IPv6 no route") << QStringList{"-c", "1", "-W", "1"} << lab::Unrouted6 << 1;
        QTest::newRow("IPv6 prohibited") << QStringList{"-c", "1", "-W", "1"} << lab::Prohibited6 << 1;
        QTest::newRow("IPv6-only name") << QStringList{"-n", "-c", "1"} << lab::Target6Name << 0;
        QTest::newRow("-6 on a name of both families") << QStringList{"-6", "-n", "-c", "1"} << lab::DualName << 0;
        // (iputils 20221126 leaves the name out of its lines with -4 and a name: only an address here.)
        QTest::newRow("-4 on an IPv4 address") << QStringList{"-4", "-c", "1"} << lab::Target << 0;
    }
    void pingMatchesIputils() {
        QFETCH(QStringList, options);
        QFETCH(QString, host);
        QFETCH(int, status);
        const clitest::Result ours = runCli(QStringList{"ping"} + options + QStringList{host});
        const clitest::Result iputils = runClassic(QStringLiteral("ping"), options + QStringList{host});
        QCOMPARE(iputils.status, status);
        QCOMPARE(ours.status, status);
        QCOMPARE(withoutTimes(ours.out), withoutTimes(iputils.out));
    }

    // Which family a host is reached over: IPv4 for a name that has an IPv4 address, unless -6
    // asks otherwise; a literal of the family not asked for is no host.
    void familyChoice_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("ping: a name of both families over IPv4")
            << QStringList{"ping", "-c", "1", lab::DualName} << 0
            << "PING dual.example (203.0.113.2) 56(84) bytes of data.";
        QTest::newRow("ping: -6 on it") << QStringList{"ping", "-6", "-c", "1", lab::DualName} << 0
                                        << "PING dual.example(2001:db8:3::2) 56 data bytes";
        QTest::newRow("ping: an IPv6 address in brackets") << QStringList{"ping", "-c", "1", "[2001:db8:3::2]"} << 0
                                                           << "PING [2001:db8:3::2](2001:db8:3::2) 56 data bytes";
        QTest::newRow("ping: -6 on an IPv4 address") << QStringList{"ping", "-6", "-c", "1", lab::Target} << 2 << "";
        QTest::newRow("ping: -4 on an IPv6 address") << QStringList{"ping", "-4", "-c", "1", lab::Target6} << 2 << "";
        QTest::newRow("ping: -4 on an IPv6-only name")
            << QStringList{"ping", "-4", "-c", "1", lab::Target6Name} << 2 << "";
        QTest::newRow("traceroute: a name of both families over IPv4")
            << QStringList{"traceroute", "-n", "-q", "1", lab::DualName} << 0
            << "traceroute to dual.example (203.0.113.2), 30 hops max, 60 byte packets";
        QTest::newRow("traceroute: -6 on it")
            << QStringList{"traceroute", "-6", "-n", "-q", "1", "-w", "0.5", lab::DualName} << 0
            << "traceroute to dual.example (2001:db8:3::2), 30 hops max, 80 byte "
               "packets";
        QTest::newRow("traceroute: -6 on an IPv4 address")
            << QStringList{"traceroute", "-6", "-n", lab::Target} << 2 << "";
    }
    void familyChoice() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, firstLine);
        const clitest::Result result = runCli(arguments);
        QCOMPARE(result.status, status);
        QCOMPARE(QString::fromUtf8(result.out).section(QLatin1Char('\n'), 0, 0), firstLine);
        if (status == 2)
            QVERIFY2(result.err.contains(QStringLiteral("cannot find the host")), qPrintable(result.err));
    }

    // A link-local address with its zone (router1 on the client's link): ping and traceroute print
    // it, zone and all, as ping -6 and traceroute -6 -I do.
    void linkLocalWithZone() {
        const QString address = lab::linkLocalAddress(QStringLiteral("r1"), QStringLiteral("v0"));
        QVERIFY(address.startsWith(QStringLiteral("fe80::")));
        const QString host = address + QStringLiteral("%v0");
        const QStringList pingOptions{"-c", "2", "-i", "0.2"};
        const clitest::Result ours = runCli(QStringList{"ping"} + pingOptions + QStringList{host});
        const clitest::Result iputils = runClassic(QStringLiteral("ping"), pingOptions + QStringList{host});
        QCOMPARE(iputils.status, 0);
        QCOMPARE(ours.status, 0);
        QCOMPARE(withoutTimes(ours.out), withoutTimes(iputils.out));
        const clitest::Result trace = runCli({"traceroute", "-n", host});
        const clitest::Result classic = runClassic(QStringLiteral("traceroute"), {"-6", "-I", "-n", host});
        QCOMPARE(classic.status, 0);
        QCOMPARE(trace.status, 0);
        QCOMPARE(withoutTimes(trace.out), withoutTimes(classic.out));
    }

    // The script formats carry the same requests as typed values: numbers, and null where the
    // reply brought nothing (no time for a lost request).
    void pingJsonTyped() {
        const clitest::Result json = runCli({"ping", "-c2", "-i0.2", "-W1", "-f", "json", lab::Dropper});
        QCOMPARE(json.status, 1);
        QCOMPARE(json.out, QByteArray("{\"sequence\":1,\"from\":null,\"bytes\":null,\"ttl\":null,\"time_ms\":null,"
                                      "\"error\":null}\n{\"sequence\":2,\"from\":null,\"bytes\":null,\"ttl\":null,"
                                      "\"time_ms\":null,\"error\":null}\n"));
        const clitest::Result reply = runCli({"ping", "-c1", "-f", "json", lab::Target});
        QCOMPARE(reply.status, 0);
        QVERIFY2(
            QRegularExpression(QStringLiteral("^\\{\"sequence\":1,\"from\":\"203.0.113.2\",\"bytes\":64,\"ttl\":62,"
                                              "\"time_ms\":[0-9.e-]+,\"error\":null\\}\n$"))
                .match(QString::fromUtf8(reply.out))
                .hasMatch(),
            reply.out.constData());
    }

    // The report format keeps the page's series and rows.
    void pingReportKeepsPageRows() {
        const clitest::Result report = runCli({"ping", "-c", "2", "-i", "0", "-f", "report", lab::Target});
        QCOMPARE(report.status, 0);
        QVERIFY2(report.out.startsWith("Velt Network Tools V4.2.001\t("), report.out.constData());
        QVERIFY(report.out.contains("\r\nPing Host: 203.0.113.2\r\nNumber Of Ping Times: 2\r\n"));
        QVERIFY(report.out.endsWith("\r\n\r\n##################### END OF REPORT #####################\r\n"));
        const QList<QStringList> rows = clitest::reportRows(report.out, QStringLiteral("IP Address\t"));
        QCOMPARE(rows.size(), 2);
        for (const QStringList& row : rows) // address, bytes, time, time-to-live sent
            QCOMPARE(row, (QStringList{lab::Target, "4", row.value(2), "64"}));
        const clitest::Result expired = runCli({"ping", "--pace", "-c1", "-t1", "-f", "tsv", lab::Target});
        QCOMPARE(expired.status, 1);
        QCOMPARE(clitest::tsvRows(expired.out),
                 (QList<QStringList>{{lab::Target, "0", "0", "1", "Ttl Expired Transit"}}));
    }

    // Ctrl+C (here SIGTERM, which takes the same road) ends an endless series: the statistics
    // still come out, or the report's closing lines.
    void interruptEndsEndlessPing_data() {
        QTest::addColumn<QStringList>("format");
        QTest::addColumn<QByteArray>("ending");
        QTest::newRow("text") << QStringList{} << QByteArray(" ms\n");
        QTest::newRow("report") << QStringList{"-f", "report"}
                                << QByteArray("##################### END OF REPORT #####################\r\n");
    }
    void interruptEndsEndlessPing() {
        QFETCH(QStringList, format);
        QFETCH(QByteArray, ending);
        QProcess process;
        process.start(QStringLiteral(VELT_CLI_PATH),
                      QStringList{"ping", "-i", "0.2"} + format + QStringList{lab::Target});
        QVERIFY(process.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(process.bytesAvailable() > 0 && process.peek(1 << 16).count('\n') >= 4, 10000);
        process.terminate();
        QVERIFY(process.waitForFinished(5000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
        const QByteArray out = process.readAllStandardOutput();
        QVERIFY2(out.endsWith(ending), out.constData());
        if (format.isEmpty())
            QVERIFY2(out.contains(" received, 0% packet loss"), out.constData());
    }

    // Hop for hop what `traceroute -I` prints through the same lab: the first router at hop 1,
    // an unreachable mark where a router says so, stars for silence.
    void traceMatchesTraceroute_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("host");
        QTest::newRow("numeric") << QStringList{"-n"} << lab::Target;
        QTest::newRow("names") << QStringList{} << lab::Target;
        QTest::newRow("one probe") << QStringList{"-n", "-q", "1"} << lab::Target;
        // Routers answer an unroutable address at most five times at once, then once a second; one
        // probe in flight keeps both runs within that allowance.
        QTest::newRow("unrouted") << QStringList{"-n", "-q", "1", "-N", "1", "-w", "1"} << lab::Unrouted;
        QTest::newRow("silent target") << QStringList{"-n", "-m", "4", "-w", "0.5"} << lab::Dropper;
        // Over IPv6 router2 is silent: its hop shows stars.
        QTest::newRow("IPv6 numeric") << QStringList{"-n", "-w", "1"} << lab::Target6;
        QTest::newRow("IPv6 names") << QStringList{"-w", "1"} << lab::Target6;
        QTest::newRow("IPv6 one probe") << QStringList{"-n", "-q", "1", "-w", "1"} << lab::Target6;
        QTest::newRow("IPv6 no route") << QStringList{"-n", "-q", "1", "-N", "1", "-w", "1"} << lab::Unrouted6;
        QTest::newRow("IPv6 prohibited") << QStringList{"-n", "-w", "1"} << lab::Prohibited6;
        QTest::newRow("IPv6 silent target") << QStringList{"-n", "-m", "4", "-w", "0.5"} << lab::Dropper6;
        QTest::newRow("IPv6-only name") << QStringList{"-n", "-w", "1"} << lab::Target6Name;
        QTest::newRow("-6 on a name of both families") << QStringList{"-6", "-n", "-w", "1"} << lab::DualName;
        QTest::newRow("-4 on a name of both families") << QStringList{"-4", "-n"} << lab::DualName;
    }
    void traceMatchesTraceroute() {
        QFETCH(QStringList, options);
        QFETCH(QString, host);
        const clitest::Result ours = runCli(QStringList{"traceroute"} + options + QStringList{host});
        // traceroute's own -w also gives up on a probe that takes ten times longer than a later
        // hop's answer; on a lab whose answers take microseconds that heuristic drops answers at
        // random. ",0,0" switches it off, so both wait out the same deadline.
        QStringList classicOptions = options;
        const qsizetype wait = classicOptions.indexOf(QStringLiteral("-w"));
        if (wait >= 0)
            classicOptions[wait + 1] += QStringLiteral(",0,0");
        else
            classicOptions << QStringLiteral("-w") << QStringLiteral("5,0,0");
        const clitest::Result classic =
            runClassic(QStringLiteral("traceroute"), QStringList{"-I"} + classicOptions + QStringList{host});
        QCOMPARE(classic.status, 0);
        QCOMPARE(ours.status, 0);
        QCOMPARE(withoutTimes(ours.out), withoutTimes(classic.out));
    }

    void traceJsonTyped() {
        const clitest::Result json = runCli({"traceroute", "-n", "-q1", "-f", "json", lab::Target});
        QCOMPARE(json.status, 0);
        const QList<QByteArray> lines = json.out.trimmed().split('\n');
        QCOMPARE(lines.size(), 3);
        QVERIFY2(lines[0].startsWith("{\"hop\":1,\"probe\":1,\"address\":\"192.0.2.1\",\"name\":null,\"rtt_ms\":"),
                 lines[0].constData());
        QVERIFY(lines[2].startsWith("{\"hop\":3,\"probe\":1,\"address\":\"203.0.113.2\""));
        QVERIFY(lines[2].endsWith(",\"mark\":null}"));
    }

    // The report format and --pace keep the page's trace: time-to-live from 2, one row per hop.
    void tracePageRows_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("names not resolved")
            << QStringList{"-n"} << QStringList{"Hostname Not Resolved", "Hostname Not Resolved"};
        QTest::newRow("names resolved") << QStringList{} << QStringList{lab::Router2Name, lab::TargetName};
    }
    void tracePageRows() {
        QFETCH(QStringList, options);
        QFETCH(QStringList, names);
        const clitest::Result fast = runCli(QStringList{"traceroute", "-f", "report", lab::Target} + options);
        const clitest::Result paced = runCli(QStringList{"traceroute", "--pace", "-f", "tsv", lab::Target} + options);
        QCOMPARE(fast.status, 0);
        QCOMPARE(paced.status, 0);
        const QList<QStringList> fastRows = clitest::reportRows(fast.out, QStringLiteral("Step\t"));
        const QList<QStringList> pacedRows = clitest::tsvRows(paced.out);
        // The first time-to-live is 2: router2 is step 01, the target step 02, and the trace ends there.
        QCOMPARE(column(fastRows, 0), (QStringList{"01", "02"}));
        QCOMPARE(column(fastRows, 1), (QStringList{lab::Router2, lab::Target}));
        QCOMPARE(column(fastRows, 3), names);
        QCOMPARE(column(pacedRows, 0), column(fastRows, 0));
        QCOMPARE(column(pacedRows, 1), column(fastRows, 1));
        QCOMPARE(column(pacedRows, 3), column(fastRows, 3));
    }

    // The page's trace of an IPv6 address, fast and paced: router2 stays silent over IPv6, so step 01
    // is a hop without an answer and step 02 the target.
    void tracePageRowsIpv6() {
        const clitest::Result fast = runCli({"traceroute", "-f", "report", "-n", lab::Target6});
        const clitest::Result paced = runCli({"traceroute", "--pace", "-f", "tsv", lab::Target6Name});
        QCOMPARE(fast.status, 0);
        QCOMPARE(paced.status, 0);
        const QList<QStringList> fastRows = clitest::reportRows(fast.out, QStringLiteral("Step\t"));
        const QList<QStringList> pacedRows = clitest::tsvRows(paced.out);
        QCOMPARE(column(fastRows, 0), (QStringList{"01", "02"}));
        QCOMPARE(column(fastRows, 1), (QStringList{"*", lab::Target6}));
        QCOMPARE(column(fastRows, 3), (QStringList{"Request Timed Out", "Hostname Not Resolved"}));
        QCOMPARE(column(pacedRows, 1), column(fastRows, 1));
        QCOMPARE(column(pacedRows, 3), (QStringList{"Request Timed Out", lab::Target6Name}));
    }

    void tracePageSilentTargetFails() {
        const clitest::Result result =
            runCli({"traceroute", "--pace", "-n", "-f", "csv", "--max-hops", "4", "-w", "0.3", lab::Dropper});
        QCOMPARE(result.status, 1);
        QCOMPARE(result.out, QByteArray("Step,IP Address,MS,Hostname\r\n01,198.51.100.2,0,Hostname Not Resolved\r\n"
                                        "02,*,*,Request Timed Out\r\n03,*,*,Request Timed Out\r\n"));
        QVERIFY2(result.err.contains("203.0.113.3 was not reached within 3 hops"), qPrintable(result.err));
    }

    // Path statistics with a share of the echo requests dropped at random where router2 forwards
    // them: the loss shows at the target, within the tolerance of chance, and at no hop before it;
    // every hop's round trips keep Best <= Avg <= Worst.
    void pathStatisticsShowLossWhereMade() {
        const QString table = QStringLiteral("vnti_loss");
        QVERIFY(
            lab::runIn(QStringLiteral("r2"),
                       {QStringLiteral("nft"),
                        QStringLiteral("add table ip %1; add chain ip %1 relay { type filter hook forward priority 0 "
                                       "; }; add rule ip %1 relay icmp type echo-request numgen random mod 100 < 30 "
                                       "drop")
                            .arg(table)}));
        const clitest::Result json = runCli(
            {"traceroute", "-n", "--cycles", "80", "--interval", "0", "-w", "0.3", "-f", "json", lab::Target}, 120000);
        lab::runIn(QStringLiteral("r2"), {QStringLiteral("nft"), QStringLiteral("delete table ip %1").arg(table)});
        QCOMPARE(json.status, 0);
        const QList<QByteArray> lines = json.out.trimmed().split('\n');
        QCOMPARE(lines.size(), 3);
        const QStringList addresses{lab::Router1, lab::Router2, lab::Target};
        for (int i = 0; i < 3; ++i) {
            const QJsonObject hop = QJsonDocument::fromJson(lines[i]).object();
            QCOMPARE(hop.value("hop").toInt(), i + 1);
            QCOMPARE(hop.value("address").toString(), addresses[i]);
            QCOMPARE(hop.value("sent").toInt(), 80);
            const double loss = hop.value("loss").toDouble();
            if (i < 2) // nothing is lost before the router that drops
                QCOMPARE(loss, 0.0);
            else // 30% of 80: the bounds lie four standard deviations out
                QVERIFY2(loss >= 10 && loss <= 52, lines[i].constData());
            QCOMPARE(hop.value("received").toInt(), qRound(80 * (100 - loss) / 100));
            const double best = hop.value("best_ms").toDouble();
            const double avg = hop.value("avg_ms").toDouble();
            const double worst = hop.value("worst_ms").toDouble();
            QVERIFY2(best > 0 && best <= avg && avg <= worst, lines[i].constData());
            QVERIFY(hop.value("stdev_ms").toDouble() >= 0);
        }
    }

    // The report layout: a heading, the caption line, one line per hop with its name.
    void pathStatisticsText_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QStringList>("rows"); // patterns of the hop lines
        const QString answered = QStringLiteral("^  %1\\. %2 +0\\.0%     3( +\\d+\\.\\d{3}){5}$");
        const auto hop = [&](int ttl, const char* host) {
            return answered.arg(ttl).arg(QRegularExpression::escape(QLatin1String(host)));
        };
        QTest::newRow("IPv4") << QStringList{"traceroute", "-c", "3", "--interval", "0", lab::Target}
                              << "path to 203.0.113.2 (203.0.113.2), 30 hops max, 3 cycles"
                              << QStringList{hop(1, "router1.example (192.0.2.1)"),
                                             hop(2, "router2.example (198.51.100.2)"),
                                             hop(3, "target.example (203.0.113.2)")};
        // Over IPv6 router2 never answers: its hop loses every probe.
        QTest::newRow("IPv6") << QStringList{"traceroute", "-c", "3", "--interval", "0", "-w", "0.5", lab::Target6}
                              << "path to 2001:db8:3::2 (2001:db8:3::2), 30 hops max, 3 cycles"
                              << QStringList{hop(1, "router1.example (2001:db8:1::1)"),
                                             QStringLiteral("^  2\\. \\?\\?\\? +100\\.0%     3$"),
                                             hop(3, "target6.example (2001:db8:3::2)")};
    }
    void pathStatisticsText() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, heading);
        QFETCH(QStringList, rows);
        const clitest::Result result = runCli(arguments);
        QCOMPARE(result.status, 0);
        const QStringList lines = QString::fromUtf8(result.out).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines[0], heading);
        QVERIFY2(QRegularExpression(QStringLiteral("^ +Host +Loss% +Sent +Last +Avg +Best +Worst +StDev$"))
                     .match(lines[1])
                     .hasMatch(),
                 qPrintable(lines[1]));
        for (int i = 0; i < 3; ++i)
            QVERIFY2(QRegularExpression(rows[i]).match(lines[i + 2]).hasMatch(), qPrintable(lines[i + 2]));
    }

    // --watch redraws the table in place on a terminal; through a pipe it prints nothing but the
    // rows of every cycle.
    void pathWatchRedrawsOnlyOnATerminal() {
        const QStringList arguments{"traceroute", "-n", "-c", "3", "--watch", "--interval", "0", lab::Target};
        const QByteArray terminal = onTerminal(Stream::Out, arguments).terminal;
        // Every cycle: cursor home, screen cleared, the heading, the captions and the three hops.
        QCOMPARE(terminal.count("\x1b[H\x1b[2J"), 3);
        QCOMPARE(terminal.count('\x1b'), 6);
        const QList<QByteArray> last = terminal.mid(terminal.lastIndexOf('\x1b') + 1).split('\n');
        QCOMPARE(last.size(), 5 + 1); // the terminal ends each line with CR LF
        QCOMPARE(last[0], QByteArray("[2Jpath to 203.0.113.2 (203.0.113.2), 30 hops max, cycle 3\r"));
        QVERIFY2(last[4].startsWith("  3. 203.0.113.2 ") && last[4].contains(" 0.0%     3 "), last[4].constData());
        const clitest::Result piped = runCli(arguments);
        QCOMPARE(piped.status, 0);
        const QList<QByteArray> lines = piped.out.split('\n');
        QCOMPARE(lines.size(), 3 * 3 + 1);
        QVERIFY(lines.last().isEmpty());
        const QRegularExpression row(QStringLiteral("^  [1-3]\\. [0-9.]+ +0\\.0% +[1-3]( +\\d+\\.\\d{3}){5}$"));
        for (int i = 0; i < 9; ++i) {
            QVERIFY2(row.match(QString::fromUtf8(lines[i])).hasMatch(), lines[i].constData());
            QVERIFY(lines[i].contains(QByteArray(" 0.0%     ") + QByteArray::number(i / 3 + 1) + ' '));
        }
    }

    // Ctrl+C (SIGTERM takes the same road) ends the cycles with the table of those finished.
    void pathInterruptPrintsTable_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("lastLines"); // the closing table: caption line and hops, or the rows
        QTest::newRow("cycles") << QStringList{"-c", "100000"} << 4;
        QTest::newRow("watch, pipe") << QStringList{"--watch"} << 3;
    }
    void pathInterruptPrintsTable() {
        QFETCH(QStringList, options);
        QFETCH(int, lastLines);
        QProcess process;
        process.start(QStringLiteral(VELT_CLI_PATH),
                      QStringList{"traceroute", "-n", "--interval", "0.1"} + options + QStringList{lab::Target});
        QVERIFY(process.waitForStarted());
        QTest::qWait(1500);
        process.terminate();
        QVERIFY(process.waitForFinished(5000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
        const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        QVERIFY(lines.size() >= lastLines);
        const QStringList table = lines.mid(lines.size() - lastLines);
        const QString sent = table.constLast().simplified().section(u' ', 3, 3);
        QVERIFY2(sent.toInt() > 1, qPrintable(table.join(u'\n')));
        for (const QString& line : table.mid(lastLines - 3)) // every hop was sent the same cycles
            QCOMPARE(line.simplified().section(u' ', 3, 3), sent);
    }

    static QByteArray runHere(const QStringList& command) {
        QProcess process;
        process.start(command.first(), command.mid(1));
        process.waitForFinished(10000);
        return process.exitCode() == 0 ? process.readAllStandardOutput() + "ok" : QByteArray();
    }

    // ipscan --mac: two veth peers whose hardware addresses carry known vendors' prefixes
    // (router1's side of the client's link, and a second link to router1 made here); no hardware
    // address for this machine's own address, for a silent address on the link, or for the target
    // behind the routers.
    void ipscanHardwareAddresses() {
        const QString router1 = qEnvironmentVariable("VNTI_LAB") + QStringLiteral("-r1");
        QVERIFY(lab::runIn("r1", {"ip", "link", "set", "v0", "address", "08:00:27:a0:00:01"}));
        QVERIFY(
            !runHere({"ip", "link", "add", "v9", "type", "veth", "peer", "name", "v9", "netns", router1}).isEmpty());
        QVERIFY(!runHere({"ip", "addr", "add", "10.9.0.1/24", "dev", "v9"}).isEmpty());
        QVERIFY(lab::runIn("r1", {"ip", "link", "set", "v9", "address", "00:00:0c:a0:00:02"}));
        QVERIFY(lab::runIn("r1", {"ip", "addr", "add", "10.9.0.2/24", "dev", "v9"}));
        QVERIFY(lab::runIn("r1", {"ip", "link", "set", "v9", "up"}));
        QVERIFY(!runHere({"ip", "link", "set", "v9", "up"}).isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(runHere({"ip", "-br", "link", "show", "v9"}).contains("LOWER_UP"), 5000);
        QVERIFY(!runHere({"ip", "neigh", "flush", "all"}).isEmpty());

        const QStringList targets{lab::Router1, lab::Client, "10.9.0.2", "10.9.0.3", lab::Target};
        const clitest::Result json = runCli(QStringList{"ipscan", "--mac", "-f", "json"} + targets);
        const clitest::Result text = runCli(QStringList{"ipscan", "--mac"} + targets);
        QProcess noList;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("VELTNT_OUI_FILE", "/nonexistent/oui.txt");
        noList.setProcessEnvironment(environment);
        noList.start(QStringLiteral(VELT_CLI_PATH), QStringList{"ipscan", "--mac", "-f", "csv"} + targets);
        QVERIFY(noList.waitForFinished(30000));
        runHere({"ip", "link", "del", "v9"});

        QCOMPARE(json.status, 0);
        bool ok = false;
        QCOMPARE(clitest::jsonRows(json.out, {"ip_address", "hostname", "mac_address", "vendor"}, &ok),
                 (QList<QStringList>{{lab::Router1, "router1.example", "08:00:27:A0:00:01", "PCS Systemtechnik GmbH"},
                                     {lab::Client, "", "", ""},
                                     {"10.9.0.2", "", "00:00:0C:A0:00:02", "Cisco Systems, Inc"},
                                     {"10.9.0.3", "", "", ""},
                                     {lab::Target, lab::TargetName, "", ""}}));
        QVERIFY(ok);
        QCOMPARE(json.err, QString());
        QCOMPARE(text.out, QByteArray("192.0.2.1       router1.example MAC Address: 08:00:27:A0:00:01 (PCS "
                                      "Systemtechnik GmbH)\n192.0.2.2\n10.9.0.2        MAC Address: "
                                      "00:00:0C:A0:00:02 (Cisco Systems, Inc)\n10.9.0.3\n203.0.113.2     "
                                      "target.example\n"));
        // Without the vendor list: the hardware addresses still, no vendors, one note.
        QCOMPARE(noList.exitCode(), 0);
        QCOMPARE(noList.readAllStandardOutput(),
                 QByteArray("IP Address,Hostname,MAC Address,Vendor\r\n192.0.2.1,router1.example,08:00:27:A0:00:01,"
                            "\r\n192.0.2.2,,,\r\n10.9.0.2,,00:00:0C:A0:00:02,\r\n10.9.0.3,,,\r\n203.0.113.2,"
                            "target.example,,\r\n"));
        QCOMPARE(QString::fromUtf8(noList.readAllStandardError()),
                 QStringLiteral("veltnt-cli ipscan: no vendor names: /nonexistent/oui.txt cannot be read (it comes "
                                "with Debian's ieee-data package)\n"));
    }

    // The sweep (hosts file, then DNS) names what the page's walk names; its JSON says null where the
    // page says "Not Found".
    void ipscanParallelEqualsPacedAndReport_data() {
        QTest::addColumn<QStringList>("pace");
        QTest::addColumn<QString>("notFound");
        QTest::newRow("sweep") << QStringList{} << QString();
        QTest::newRow("paced") << QStringList{"--pace"} << "Not Found";
    }
    void ipscanParallelEqualsPacedAndReport() {
        QFETCH(QStringList, pace);
        QFETCH(QString, notFound);
        QList<QStringList> expected{{"203.0.113.1", notFound},
                                    {"203.0.113.2", lab::TargetName},
                                    {"203.0.113.3", lab::DropperName},
                                    {"203.0.113.4", notFound}};
        const clitest::Result json = runCli(QStringList{"ipscan", "-f", "json", "203.0.113.1", "4"} + pace);
        QCOMPARE(json.status, 0);
        bool ok = false;
        QCOMPARE(clitest::jsonRows(json.out, {"ip_address", "hostname"}, &ok), expected);
        QVERIFY(ok);
        const clitest::Result report = runCli(QStringList{"ipscan", "-f", "report", "203.0.113.1", "4"} + pace);
        QCOMPARE(report.status, 0);
        expected[0][1] = expected[3][1] = QStringLiteral("Not Found");
        QVERIFY(report.out.contains("Starting IP Address: 203.0.113.1\r\nEnding IP Address: 203.0.113.4\r\n"));
        QCOMPARE(clitest::reportRows(report.out, QStringLiteral("IP Address\t")), expected);
    }

    // The progress line goes to standard error only while that is a terminal; the rows stay clean.
    void progressLineOnlyOnATerminal() {
        const TerminalRun run = onTerminal(Stream::Err, {"ipscan", "-f", "tsv", "203.0.113.2", "3"});
        const QByteArray& out = run.out;
        const QByteArray& terminal = run.terminal;
        QCOMPARE(out, QByteArray("IP Address\tHostname\n203.0.113.2\ttarget.example\n203.0.113.3\tdropper.example\n"));
        QVERIFY2(terminal.contains("Scanning IP Address: 203.0.113.3"), terminal.constData());
        // Erased at the end, so the shell prompt starts on a clean line.
        QVERIFY(terminal.endsWith("\r\x1b[K"));

        // Through a pipe: nothing on standard error at all.
        const clitest::Result piped = runCli({"ipscan", "-f", "tsv", "203.0.113.2", "3"});
        QCOMPARE(piped.out, out);
        QCOMPARE(piped.err, QString());
    }

    void ipscanWithoutNamesFails() {
        const clitest::Result result = runCli({"ipscan", "-f", "tsv", "203.0.113.100", "101"});
        QCOMPARE(result.status, 1);
        QCOMPARE(clitest::tsvRows(result.out), (QList<QStringList>{{"203.0.113.100", ""}, {"203.0.113.101", ""}}));
    }
};

static int runTests(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    TestCliIcmp test;
    return QTest::qExec(&test, argc, argv);
}

int main(int argc, char** argv) {
    return lab::labMain(argc, argv,
                        {QStringLiteral("tracePageRows"), QStringLiteral("pingMatchesIputils"),
                         QStringLiteral("traceMatchesTraceroute")},
                        runTests);
}

#include "tst_cli_icmp.moc"
