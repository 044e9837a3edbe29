#include "platform/system_facts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace velt;

class TestSystemFacts : public QObject {
    Q_OBJECT
private slots:
    void osRelease_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("name");
        QTest::newRow("pretty") << QByteArray("NAME=\"Debian GNU/Linux\"\nVERSION=\"12 (bookworm)\"\n"
                                              "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n")
                                << "Debian GNU/Linux 12 (bookworm)";
        QTest::newRow("name and version") << QByteArray("# comment\nNAME='Alpine'\nVERSION=3.19\n") << "Alpine 3.19";
        QTest::newRow("escaped quote") << QByteArray("PRETTY_NAME=\"My \\\"OS\\\" 1\"\n") << "My \"OS\" 1";
        QTest::newRow("empty pretty falls back") << QByteArray("PRETTY_NAME=\"\"\nNAME=Arch\n") << "Arch";
        QTest::newRow("nothing") << QByteArray() << "";
    }
    void osRelease() {
        QFETCH(QByteArray, file);
        QFETCH(QString, name);
        QCOMPARE(osReleaseName(file), name);
    }

    // Byte counts stay exact above 2 GB and 4 GB: a 32-bit count would go negative or wrap there.
    void meminfo_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<quint64>("totalPhysical");
        QTest::addColumn<quint64>("freePhysical");
        QTest::addColumn<quint64>("totalVirtual");
        QTest::addColumn<quint64>("freeVirtual");
        QTest::newRow("16 GB with swap") << QByteArray("MemTotal:       16318412 kB\nMemFree:         1000000 kB\n"
                                                       "MemAvailable:   12000000 kB\nSwapTotal:       2097148 kB\n"
                                                       "SwapFree:        2000000 kB\n")
                                         << true << 16318412ULL * 1024 << 12000000ULL * 1024
                                         << (16318412ULL + 2097148) * 1024 << (12000000ULL + 2000000) * 1024;
        QTest::newRow("no MemAvailable, no swap") << QByteArray("MemTotal: 262144 kB\nMemFree: 131072 kB\n") << true
                                                  << 268435456ULL << 134217728ULL << 268435456ULL << 134217728ULL;
        QTest::newRow("missing total") << QByteArray("MemFree: 1 kB\n") << false << 0ULL << 0ULL << 0ULL << 0ULL;
        QTest::newRow("garbage") << QByteArray("MemTotal: lots\n") << false << 0ULL << 0ULL << 0ULL << 0ULL;
    }
    void meminfo() {
        QFETCH(QByteArray, file);
        const MemoryFigures figures = memoryFromMeminfo(file);
        QTEST(figures.valid, "valid");
        QTEST(figures.totalPhysical, "totalPhysical");
        QTEST(figures.freePhysical, "freePhysical");
        QTEST(figures.totalVirtual, "totalVirtual");
        QTEST(figures.freeVirtual, "freeVirtual");
    }

    void uptime_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<qint64>("ms"); // -1: no value
        QTest::newRow("plain") << QByteArray("90061.00 12345.67\n") << qint64(90061000);
        QTest::newRow("fraction") << QByteArray("59.99 1.0\n") << qint64(59990);
        QTest::newRow("one digit fraction") << QByteArray("1.5") << qint64(1500);
        QTest::newRow("100 days") << QByteArray("8640000.42 0\n") << qint64(8640000420);
        QTest::newRow("empty") << QByteArray() << qint64(-1);
        QTest::newRow("text") << QByteArray("abc 1") << qint64(-1);
        QTest::newRow("negative") << QByteArray("-5.00 1") << qint64(-1);
    }
    void uptime() {
        QFETCH(QByteArray, file);
        QFETCH(qint64, ms);
        const auto value = uptimeMsFromProcUptime(file);
        QCOMPARE(value.has_value(), ms >= 0);
        if (value)
            QCOMPARE(*value, ms);
    }

    void cpuinfo_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("count");
        QTest::newRow("x86 two") << QByteArray("processor\t: 0\nmodel name\t: AMD EPYC 7B13\n\nprocessor\t: 1\n"
                                               "model name\t: AMD EPYC 7B13\n")
                                 << "AMD EPYC 7B13" << 2;
        QTest::newRow("arm") << QByteArray("processor : 0\nBogoMIPS : 48\nprocessor : 1\nHardware : BCM2835\n")
                             << "BCM2835" << 2;
        QTest::newRow("empty") << QByteArray() << "" << 0;
    }
    void cpuinfo() {
        QFETCH(QByteArray, file);
        const CpuFacts cpu = cpuFromCpuinfo(file);
        QTEST(cpu.name, "name");
        QTEST(cpu.count, "count");
    }

    void defaultRoute_data() {
        const QByteArray head = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("interfaceName"); // empty: none
        QTest::newRow("one") << head + "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n"
                                       "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n"
                             << "eth0";
        QTest::newRow("lowest metric") << head + "wlan0\t00000000\t0101A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n"
                                                 "ppp0\t00000000\t00000000\t0001\t0\t0\t50\t00000000\t0\t0\t0\n"
                                       << "ppp0";
        QTest::newRow("down route") << head + "eth0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n"
                                    << "";
        QTest::newRow("only a subnet") << head + "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n"
                                       << "";
        QTest::newRow("empty") << QByteArray() << "";
    }
    void defaultRoute() {
        QFETCH(QByteArray, file);
        QFETCH(QString, interfaceName);
        const auto found = defaultRouteInterface(file);
        QCOMPARE(found.value_or(QString()), interfaceName);
    }

    void mac_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("mac");
        QTest::newRow("lower case") << QByteArray("00:0f:1f:a0:00:01\n") << "00-0F-1F-A0-00-01";
        QTest::newRow("0A and FF") << QByteArray("0a:ff:0a:ff:0a:ff") << "0A-FF-0A-FF-0A-FF";
        QTest::newRow("infiniband length") << QByteArray("80:00:02:08:fe:80:00:00:00:00") << "";
        QTest::newRow("none") << QByteArray("") << "";
        QTest::newRow("not hex") << QByteArray("zz:00:00:00:00:00") << "";
    }
    void mac() {
        QFETCH(QByteArray, file);
        QTEST(macFromSysAddress(file), "mac");
    }

    // The reader takes its files under the root it is given, and never leaves it for an interface
    // name that is a path.
    void readsUnderRoot() {
        QTemporaryDir root;
        auto write = [&](const QString& path, const QByteArray& content) {
            QDir(root.path()).mkpath(QFileInfo(root.filePath(path)).path());
            QFile file(root.filePath(path));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        };
        write(QStringLiteral("usr/lib/os-release"), "PRETTY_NAME=\"Fixture OS 1\"\n");
        write(QStringLiteral("proc/sys/kernel/osrelease"), "6.1.0-fixture\n");
        write(QStringLiteral("sys/class/net/eth0/address"), "02:00:00:00:00:01\n");
        write(QStringLiteral("sys/class/net/eth0/type"), "1\n");
        write(QStringLiteral("secret/address"), "02:00:00:00:00:99\n");
        const SystemFacts facts(root.path());
        QCOMPARE(facts.osName(), QStringLiteral("Fixture OS 1"));
        QCOMPARE(facts.kernelRelease(), QStringLiteral("6.1.0-fixture"));
        QCOMPARE(facts.macAddress(QStringLiteral("eth0")), QStringLiteral("02-00-00-00-00-01"));
        QCOMPARE(facts.interfaceType(QStringLiteral("eth0")), 1);
        QCOMPARE(facts.interfaceType(QStringLiteral("eth9")), -1);
        QCOMPARE(facts.macAddress(QStringLiteral("../../../secret")), QString());
        QCOMPARE(facts.macAddress(QStringLiteral("..")), QString());
        QVERIFY(!facts.memory().valid);
        QVERIFY(!facts.uptimeMs());
    }

    // This machine's own files read as facts.
    void readsThisMachine() {
        const SystemFacts facts;
        QVERIFY(facts.memory().valid);
        QVERIFY(facts.memory().totalPhysical > 0);
        QVERIFY(facts.uptimeMs().has_value());
        QVERIFY(!facts.kernelRelease().isEmpty());
        QVERIFY(facts.cpu().count > 0);
    }
};

QTEST_GUILESS_MAIN(TestSystemFacts)
#include "tst_system_facts.moc"
