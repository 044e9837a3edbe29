#include "core/app_info.h"

#include <QProcess>
#include <QTest>

// The command-line program as a shell script meets it: its output streams and exit status.
class TestCli : public QObject {
    Q_OBJECT

    struct Result {
        int status = -1;
        QString out;
        QString err;
    };

    static Result runCli(const QStringList& arguments) {
        QProcess process;
        process.start(QStringLiteral(VELT_CLI_PATH), arguments);
        if (!process.waitForFinished(10000))
            return {};
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
    }

private slots:
    void versionAndHelp_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expectedOut");
        QTest::newRow("--version") << QStringList{"--version"} << "Velt Network Tools (V4.2.001)\n";
        QTest::newRow("-V") << QStringList{"-V"} << "Velt Network Tools (V4.2.001)\n";
        QTest::newRow("--help") << QStringList{"--help"} << "Usage: veltnt-cli";
        QTest::newRow("-h") << QStringList{"-h"} << "Usage: veltnt-cli";
    }
    void versionAndHelp() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, expectedOut);
        const Result result = runCli(arguments);
        QCOMPARE(result.status, 0);
        QVERIFY2(result.out.startsWith(expectedOut), qPrintable(result.out));
        QCOMPARE(result.err, QString());
    }

    // The version alone is answered by the small program without loading the tools; any other
    // command line reaches the tools, which say the same line.
    void versionLinesAgree() {
        const QString title = velt::makeAppTitle(velt::ProductName, velt::appVersion()) + u'\n';
        const Result front = runCli({QStringLiteral("--version")});
        const Result tools = runCli({QStringLiteral("-V"), QStringLiteral("--version")});
        QCOMPARE(front.status, 0);
        QCOMPARE(tools.status, 0);
        QCOMPARE(front.out, title);
        QCOMPARE(tools.out, title);
    }

    void helpListsEveryTool() {
        const Result result = runCli({QStringLiteral("--help")});
        for (const char* tool : {"dns", "ipscan", "traceroute", "ping", "whois", "finger", "portscan", "time", "qod",
                                 "localinfo", "netbios"})
            QVERIFY2(result.out.contains(QStringLiteral("\n  %1 ").arg(QLatin1String(tool))), tool);
    }

    void badUsage_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("errorText");
        QTest::newRow("nothing") << QStringList{} << "no tool given";
        QTest::newRow("unknown option") << QStringList{"--frobnicate"} << "unknown option 'frobnicate'";
        QTest::newRow("unknown tool") << QStringList{"teleport"} << "unknown tool 'teleport'";
        QTest::newRow("bad format") << QStringList{"ping", "--format", "xml", "h"}
                                    << "--format takes text, report, tsv, csv or json, not 'xml'";
        QTest::newRow("tool option unknown")
            << QStringList{"ping", "--frobnicate", "h"} << "unknown option 'frobnicate'";
        QTest::newRow("ping without host") << QStringList{"ping"} << "no host given";
        QTest::newRow("ping blank host") << QStringList{"ping", "  "} << "must specify a hostname or IP address";
        QTest::newRow("ping two hosts") << QStringList{"ping", "a", "b"} << "one host only, not 'a b'";
        QTest::newRow("ping count negative")
            << QStringList{"ping", "-c", "-1", "h"} << "--count takes a whole number from 0 to 1000000000, not '-1'";
        QTest::newRow("ping count not a number") << QStringList{"ping", "--count", "three", "h"}
                                                 << "--count takes a whole number from 0 to 1000000000, not 'three'";
        QTest::newRow("ping attached count")
            << QStringList{"ping", "-c3x", "h"} << "--count takes a whole number from 0 to 1000000000, not '3x'";
        QTest::newRow("ping interval not a number")
            << QStringList{"ping", "-i", "soon", "h"}
            << "--interval takes a number of seconds from 0 to 3600, not 'soon'";
        QTest::newRow("ping size and text")
            << QStringList{"ping", "-s", "8", "--text", "x", "h"} << "--text and --size both set the payload; give one";
        QTest::newRow("ping ttl 0") << QStringList{"ping", "--ttl", "0", "h"}
                                    << "--ttl takes a whole number from 1 to 255, not '0'";
        QTest::newRow("ping count value missing") << QStringList{"ping", "h", "-c"} << "missing value after '-c'";
        QTest::newRow("trace max hops 0")
            << QStringList{"traceroute", "-m0", "h"} << "--max-hops takes a whole number from 1 to 255, not '0'";
        QTest::newRow("trace page max hops 1")
            << QStringList{"traceroute", "--pace", "-m", "1", "h"}
            << "--max-hops takes a whole number from 2 to 255 for the page's trace, not '1'";
        QTest::newRow("trace queries 11")
            << QStringList{"traceroute", "-q", "11", "h"} << "--queries takes a whole number from 1 to 10, not '11'";
        QTest::newRow("ipscan nothing") << QStringList{"ipscan"} << "the starting IP address field cannot be blank";
        QTest::newRow("ipscan bad start") << QStringList{"ipscan", "10.0.0.256", "3"} << "invalid IP address - retry";
        QTest::newRow("ipscan bad target") << QStringList{"ipscan", "10.0.0.256"}
                                           << "'10.0.0.256' is no address, run (192.0.2.1-20) or block of at most "
                                              "65536 addresses (192.0.2.0/24, 2001:db8::/112)";
        QTest::newRow("ipscan name") << QStringList{"ipscan", "host.example"}
                                     << "'host.example' is no address, run (192.0.2.1-20) or block";
        QTest::newRow("ipscan end 256") << QStringList{"ipscan", "10.0.0.1", "256"}
                                        << "invalid IP address segment found (0 to 255 valid)";
        QTest::newRow("ipscan parallel 0") << QStringList{"ipscan", "--max-parallel", "0", "10.0.0.1"}
                                           << "--max-parallel takes a whole number from 1 to 4096, not '0'";
    }
    void badUsage() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, errorText);
        const Result result = runCli(arguments);
        QCOMPARE(result.status, 2);
        QCOMPARE(result.out, QString());
        QVERIFY2(result.err.contains(errorText), qPrintable(result.err));
        QVERIFY(result.err.contains(QStringLiteral("--help")));
        // One clear line.
        QCOMPARE(result.err.count(u'\n'), 1);
        QVERIFY(result.err.endsWith(u'\n'));
    }

    void toolHelp_data() {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QString>("usage");
        QTest::addColumn<QStringList>("options");
        QTest::newRow("ping") << "ping"
                              << "Usage: veltnt-cli ping [options] <host>\n"
                              << QStringList{"-c, --count <count>",
                                             "(default: 0)",
                                             "-i, --interval <seconds>",
                                             "(default: 1)",
                                             "-W, --timeout <seconds>",
                                             "-s, --size <0-65507>",
                                             "(default: 56)",
                                             "--text <text>",
                                             "-t, --ttl <1-255>",
                                             "(default: 64)",
                                             "--format",
                                             "(default: text)"};
        QTest::newRow("traceroute") << "traceroute"
                                    << "Usage: veltnt-cli traceroute [options] <host>\n"
                                    << QStringList{"-n, --numeric", "-m, --max-hops",       "30)",
                                                   "-q, --queries", "-w, --wait <seconds>", "(default: 5)",
                                                   "--pace",        "(default: text)"};
        QTest::newRow("ipscan") << "ipscan"
                                << "Usage: veltnt-cli ipscan [options] <target ...> | <start-address> [end-octet]\n"
                                << QStringList{"--max-parallel, --parallel <n>", "(default: 256)", "--pace"};
    }
    void toolHelp() {
        QFETCH(QString, tool);
        QFETCH(QString, usage);
        QFETCH(QStringList, options);
        const Result result = runCli({tool, QStringLiteral("--help")});
        QCOMPARE(result.status, 0);
        QCOMPARE(result.err, QString());
        QVERIFY2(result.out.startsWith(usage), qPrintable(result.out));
        for (const QString& option : options)
            QVERIFY2(result.out.contains(option), qPrintable(option));
    }
};

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
