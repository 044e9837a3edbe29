#include "localinfo/connection_status.h"
#include "platform/system_facts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace velt;

namespace {

const QString lan = QStringLiteral("The local system connects to the Internet via a LAN");
const QString modem = QStringLiteral("The local system uses a modem to connect to the Internet. ");
const QString configured = QStringLiteral("You have a network connection configured.\r\n");

void writeFile(const QTemporaryDir& root, const QString& path, const QByteArray& content) {
    QDir(root.path()).mkpath(QFileInfo(root.filePath(path)).path());
    QFile file(root.filePath(path));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

class TestConnectionStatus : public QObject {
    Q_OBJECT
private slots:
    void connectionTexts_data() {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<uint>("flags");
        QTest::addColumn<QString>("text");
        QTest::newRow("configured LAN proxy")
            << true << 0x46u << configured + lan + QStringLiteral(", and uses a proxy server. ");
        QTest::newRow("LAN") << true << 0x02u << lan + QStringLiteral(".");
        QTest::newRow("modem") << true << 0x01u << QStringLiteral(".") + modem;
        QTest::newRow("modem offline") << true << 0x21u
                                       << QStringLiteral(".") + modem +
                                              QStringLiteral("The connection is currently offline. ");
        QTest::newRow("modem busy") << true << 0x08u
                                    << QStringLiteral(".The local system's modem is busy with a non-Internet "
                                                      "connection. ");
        QTest::newRow("no query") << false << 0x42u << QStringLiteral("Not connected to the internet now.");
    }
    void connectionTexts() {
        QFETCH(bool, connected);
        QFETCH(uint, flags);
        QTEST(connectionText({connected, flags}), "text");
        QCOMPARE(connectionStatusText({connected, flags}), connected ? QStringLiteral("Online") : "Offline");
    }

    // The flags come from the kind and link state of the default route's interface.
    void stateFromRoutes_data() {
        QTest::addColumn<QByteArray>("route");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QByteArray>("operstate");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<uint>("flags");
        const QByteArray head = "Iface\tDestination\tGateway\tFlags\tRefCnt\tUse\tMetric\tMask\tMTU\tWindow\tIRTT\n";
        const QByteArray viaIf0 = head + "if0\t00000000\t0101A8C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n";
        QTest::newRow("ethernet up") << viaIf0 << QByteArray("1\n") << QByteArray("up\n") << true << 0x42u;
        QTest::newRow("ppp") << viaIf0 << QByteArray("512\n") << QByteArray("unknown\n") << true << 0x41u;
        QTest::newRow("ethernet cable out") << viaIf0 << QByteArray("1\n") << QByteArray("down\n") << true << 0x62u;
        QTest::newRow("no default route") << head + "if0\t0001A8C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n"
                                          << QByteArray("1\n") << QByteArray("up\n") << false << 0x0u;
    }
    void stateFromRoutes() {
        QFETCH(QByteArray, route);
        QFETCH(QByteArray, type);
        QFETCH(QByteArray, operstate);
        QTemporaryDir root;
        writeFile(root, QStringLiteral("proc/net/route"), route);
        writeFile(root, QStringLiteral("sys/class/net/if0/type"), type);
        writeFile(root, QStringLiteral("sys/class/net/if0/operstate"), operstate);
        const ConnectionState state = connectionState(SystemFacts(root.path()));
        QTEST(state.connected, "connected");
        QTEST(uint(state.flags), "flags");
    }

    void upTime_data() {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("one of each") << qint64(90'061'000) << "1 Days, 1 Hours, 1 Minutes, 1 Seconds";
        QTest::newRow("under a minute") << qint64(59'999) << "0 Days, 0 Hours, 0 Minutes, 59 Seconds";
        QTest::newRow("zero") << qint64(0) << "0 Days, 0 Hours, 0 Minutes, 0 Seconds";
        // Past the point where a 32-bit millisecond count turns negative (24.8 days) and wraps (49.7).
        QTest::newRow("30 days") << qint64(30) * 86'400'000 + 5'000 << "30 Days, 0 Hours, 0 Minutes, 5 Seconds";
        QTest::newRow("400 days") << qint64(400) * 86'400'000 + 3'600'000 << "400 Days, 1 Hours, 0 Minutes, 0 Seconds";
    }
    void upTime() {
        QFETCH(qint64, ms);
        QTEST(upTimeText(ms), "text");
    }
};

QTEST_GUILESS_MAIN(TestConnectionStatus)
#include "tst_connection_status.moc"
