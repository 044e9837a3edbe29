#include "cli_process.h"
#include "routed_lab.h"

#include <QCoreApplication>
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

private slots:
    void init() { VELT_LAB_SKIP_UNLESS_INSIDE(); }

    void pingReportAndJsonAgree() {
        const clitest::Result report = runCli({"ping", "-c", "2", lab::Target});
        QCOMPARE(report.status, 0);
        QVERIFY2(report.out.startsWith("Velt Network Tools V4.2.001\t("), report.out.constData());
        QVERIFY(report.out.contains("\r\nPing Host: 203.0.113.2\r\nNumber Of Ping Times: 2\r\n"));
        QVERIFY(report.out.endsWith("\r\n\r\n##################### END OF REPORT #####################\r\n"));
        const QList<QStringList> reportRows = clitest::reportRows(report.out, QStringLiteral("IP Address\t"));
        QCOMPARE(reportRows.size(), 2);

        const clitest::Result json = runCli({"ping", "-c", "2", "--format", "json", lab::Target});
        QCOMPARE(json.status, 0);
        bool ok = false;
        const QList<QStringList> jsonRows =
            clitest::jsonRows(json.out, {"ip_address", "bytes", "ms", "ttl", "status"}, &ok);
        QVERIFY2(ok, json.out.constData());
        QCOMPARE(jsonRows.size(), 2);
        for (int i = 0; i < 2; ++i) {
            // Round-trip times differ from run to run; everything else is the same row.
            QCOMPARE(reportRows[i].value(0), jsonRows[i].value(0));
            QCOMPARE(reportRows[i].value(1), jsonRows[i].value(1));
            QCOMPARE(reportRows[i].value(3), jsonRows[i].value(3));
            QCOMPARE(jsonRows[i], (QStringList{lab::Target, "4", jsonRows[i][2], "255", "Success"}));
        }
    }

    // Ctrl+C ends an endless series as the Stop button does: the rows so far, then the closing lines.
    void interruptEndsEndlessPing() {
        QProcess process;
        process.start(QStringLiteral(VELT_CLI_PATH), {"ping", "-c", "0", "-d", "0.2", lab::Target});
        QVERIFY(process.waitForStarted());
        QTest::qWait(1000);
        process.terminate(); // SIGTERM; Ctrl+C's SIGINT takes the same road
        QVERIFY(process.waitForFinished(5000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
        const QByteArray out = process.readAllStandardOutput();
        QVERIFY(out.endsWith("##################### END OF REPORT #####################\r\n"));
        QVERIFY(clitest::reportRows(out, QStringLiteral("IP Address\t")).size() >= 2);
    }

    void pingWithoutReplyFails() {
        const clitest::Result result = runCli({"ping", "-c", "1", "-f", "tsv", lab::Dropper});
        QCOMPARE(result.status, 1);
        QCOMPARE(clitest::tsvRows(result.out),
                 (QList<QStringList>{{lab::Dropper, "0", "500", "255", "Request Timed Out"}}));
    }

    void pingTtlExpires() {
        const clitest::Result result = runCli({"ping", "-c", "1", "--ttl", "1", "-f", "tsv", lab::Target});
        QCOMPARE(result.status, 1);
        const QList<QStringList> rows = clitest::tsvRows(result.out);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].value(3), QStringLiteral("1"));
        QCOMPARE(rows[0].value(4), QStringLiteral("Ttl Expired Transit"));
    }

    void traceFastEqualsPaced_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("names not resolved")
            << QStringList{} << QStringList{"Hostname Not Resolved", "Hostname Not Resolved"};
        QTest::newRow("names resolved") << QStringList{"--resolve"} << QStringList{lab::Router2Name, lab::TargetName};
    }
    void traceFastEqualsPaced() {
        QFETCH(QStringList, options);
        QFETCH(QStringList, names);
        const clitest::Result fast = runCli(QStringList{"traceroute", "-f", "tsv", lab::Target} + options);
        const clitest::Result paced = runCli(QStringList{"traceroute", "--pace", "-f", "tsv", lab::Target} + options);
        QCOMPARE(fast.status, 0);
        QCOMPARE(paced.status, 0);
        const QList<QStringList> fastRows = clitest::tsvRows(fast.out);
        const QList<QStringList> pacedRows = clitest::tsvRows(paced.out);
        // The first time-to-live is 2: router2 is step 01, the target step 02, and the trace ends there.
        QCOMPARE(column(fastRows, 0), (QStringList{"01", "02"}));
        QCOMPARE(column(fastRows, 1), (QStringList{lab::Router2, lab::Target}));
        QCOMPARE(column(fastRows, 3), names);
        QCOMPARE(column(pacedRows, 0), column(fastRows, 0));
        QCOMPARE(column(pacedRows, 1), column(fastRows, 1));
        QCOMPARE(column(pacedRows, 3), column(fastRows, 3));
    }

    void traceSilentTargetFails() {
        const clitest::Result result =
            runCli({"traceroute", "-f", "csv", "--max-hops", "4", "--timeout", "300", lab::Dropper});
        QCOMPARE(result.status, 1);
        QCOMPARE(result.out, QByteArray("Step,IP Address,MS,Hostname\r\n01,198.51.100.2,0,Hostname Not Resolved\r\n"
                                        "02,*,*,Request Timed Out\r\n03,*,*,Request Timed Out\r\n"));
        QVERIFY2(result.err.contains("203.0.113.3 was not reached within 3 hops"), qPrintable(result.err));
    }

    void ipscanParallelEqualsPacedAndReport_data() {
        QTest::addColumn<QStringList>("pace");
        QTest::newRow("parallel") << QStringList{};
        QTest::newRow("paced") << QStringList{"--pace"};
    }
    void ipscanParallelEqualsPacedAndReport() {
        QFETCH(QStringList, pace);
        const QList<QStringList> expected{{"203.0.113.1", "Not Found"},
                                          {"203.0.113.2", lab::TargetName},
                                          {"203.0.113.3", lab::DropperName},
                                          {"203.0.113.4", "Not Found"}};
        const clitest::Result json = runCli(QStringList{"ipscan", "-f", "json", "203.0.113.1", "4"} + pace);
        QCOMPARE(json.status, 0);
        bool ok = false;
        QCOMPARE(clitest::jsonRows(json.out, {"ip_address", "hostname"}, &ok), expected);
        QVERIFY(ok);
        const clitest::Result report = runCli(QStringList{"ipscan", "203.0.113.1", "4"} + pace);
        QCOMPARE(report.status, 0);
        QVERIFY(report.out.contains("Starting IP Address: 203.0.113.1\r\nEnding IP Address: 203.0.113.4\r\n"));
        QCOMPARE(clitest::reportRows(report.out, QStringLiteral("IP Address\t")), expected);
    }

    // The progress line goes to standard error only while that is a terminal; the rows stay clean.
    void progressLineOnlyOnATerminal() {
        const QString script = QStringLiteral("import os, pty, subprocess, sys\n"
                                              "master, slave = os.openpty()\n"
                                              "p = subprocess.run(sys.argv[1:], stdout=subprocess.PIPE, stderr=slave)\n"
                                              "os.close(slave)\n"
                                              "seen = b''\n"
                                              "try:\n"
                                              "    while True:\n"
                                              "        chunk = os.read(master, 65536)\n"
                                              "        if not chunk: break\n"
                                              "        seen += chunk\n"
                                              "except OSError:\n"
                                              "    pass\n"
                                              "sys.stdout.buffer.write(p.stdout + b'|||' + seen)\n");
        QProcess python;
        python.start(QStringLiteral("python3"),
                     {QStringLiteral("-c"), script, QStringLiteral(VELT_CLI_PATH), QStringLiteral("ipscan"),
                      QStringLiteral("-f"), QStringLiteral("tsv"), QStringLiteral("203.0.113.2"), QStringLiteral("3")});
        QVERIFY(python.waitForFinished(20000));
        const QByteArray both = python.readAllStandardOutput();
        const qsizetype cut = both.indexOf("|||");
        QVERIFY(cut > 0);
        const QByteArray out = both.left(cut);
        const QByteArray terminal = both.mid(cut + 3);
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
        QCOMPARE(clitest::tsvRows(result.out),
                 (QList<QStringList>{{"203.0.113.100", "Not Found"}, {"203.0.113.101", "Not Found"}}));
    }
};

static int runTests(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    TestCliIcmp test;
    return QTest::qExec(&test, argc, argv);
}

int main(int argc, char** argv) {
    return lab::labMain(argc, argv, {QStringLiteral("traceFastEqualsPaced")}, runTests);
}

#include "tst_cli_icmp.moc"
