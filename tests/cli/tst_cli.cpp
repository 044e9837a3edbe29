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
        QTest::newRow("-v") << QStringList{"-v"} << "Velt Network Tools (V4.2.001)\n";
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
        QTest::newRow("unknown option") << QStringList{"--frobnicate"} << "Unknown option 'frobnicate'";
        QTest::newRow("unknown tool") << QStringList{"teleport"} << "unknown tool 'teleport'";
    }
    void badUsage() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, errorText);
        const Result result = runCli(arguments);
        QCOMPARE(result.status, 2);
        QCOMPARE(result.out, QString());
        QVERIFY2(result.err.contains(errorText), qPrintable(result.err));
        QVERIFY(result.err.contains(QStringLiteral("--help")));
    }
};

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
