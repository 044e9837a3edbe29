#include "core/run_context.h"
#include "localinfo/local_report.h"
#include "localinfo/memory_figure.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace velt;

namespace {

// Keeps everything a build says, rows included, in one ordered log.
class LoggingContext final : public RunContext {
public:
    QStringList log;
    int dones = 0;
    bool stop = false;
    QCoro::Task<> activityTick() override { co_return; }
    QCoro::Task<> activityDone() override {
        ++dones;
        log.append(QStringLiteral("done"));
        co_return;
    }
    void setStatus(const QString& text) override { log.append(QStringLiteral("status:") + text); }
    bool cancelled() const override { return stop; }
    QCoro::Task<> waitSeconds(double) override { co_return; }
    bool paced() const override { return false; }
};

void writeFile(const QTemporaryDir& root, const QString& path, const QByteArray& content) {
    QDir(root.path()).mkpath(QFileInfo(root.filePath(path)).path());
    QFile file(root.filePath(path));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A machine of fixture files: eth0 with a hardware address, tun0 without one.
void writeMachine(const QTemporaryDir& root) {
    writeFile(root, QStringLiteral("etc/os-release"), "PRETTY_NAME=\"Fixture Linux 7\"\n");
    writeFile(root, QStringLiteral("proc/sys/kernel/osrelease"), "6.1.0-fixture\n");
    writeFile(root, QStringLiteral("proc/uptime"), "90061.25 10.00\n");
    writeFile(root, QStringLiteral("proc/cpuinfo"),
              "processor\t: 0\nmodel name\t: Fixture CPU @ 2.00GHz\n\nprocessor\t: 1\nmodel name\t: Fixture CPU "
              "@ 2.00GHz\n");
    // 6 GB of memory, more than a signed 32-bit byte count can hold; 2 GB of swap.
    writeFile(root, QStringLiteral("proc/meminfo"),
              "MemTotal:        6291456 kB\nMemFree:          100000 kB\nMemAvailable:    4194304 kB\n"
              "SwapTotal:       2097152 kB\nSwapFree:        1048576 kB\n");
    writeFile(root, QStringLiteral("proc/net/route"),
              "Iface\tDestination\tGateway\tFlags\tRefCnt\tUse\tMetric\tMask\tMTU\tWindow\tIRTT\n"
              "eth0\t00000000\t0101A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n");
    writeFile(root, QStringLiteral("sys/class/net/eth0/address"), "52:54:00:0a:ff:01\n");
    writeFile(root, QStringLiteral("sys/class/net/eth0/type"), "1\n");
    writeFile(root, QStringLiteral("sys/class/net/eth0/operstate"), "up\n");
    writeFile(root, QStringLiteral("sys/class/net/tun0/type"), "65534\n");
}

LocalReportSources fixtureSources(const QTemporaryDir& root) {
    LocalReportSources sources;
    sources.system = SystemFacts(root.path());
    sources.hostName = [] {
        return QStringLiteral("fixturehost");
    };
    sources.primaryAddress = [] {
        return QStringLiteral("192.168.1.20");
    };
    sources.addressToHostName = [](RunContext&, QString address) -> QCoro::Task<QString> {
        co_return address == QLatin1String("192.168.1.20") ? QStringLiteral("fixturehost.example") : QString();
    };
    sources.localAddresses = [] {
        return QStringList{"192.168.1.20", "10.8.0.2"};
    };
    sources.interfaceAddresses = [] {
        return QList<Ipv4InterfaceAddress>{{"lo", "127.0.0.1", true, true, {}, false},
                                           {"eth0", "192.168.1.20", true, false, {}, false},
                                           {"tun0", "10.8.0.2", true, false, {}, false}};
    };
    sources.dnsServers = [] {
        return QStringList{"10.0.0.1", "10.0.0.2"};
    };
    sources.userName = [] {
        return QStringLiteral("alice");
    };
    sources.domainController = [] {
        return DomainController{};
    };
    return sources;
}

} // namespace

class TestLocalReport : public QObject {
    Q_OBJECT

    QList<ReportRow> run(LoggingContext& context, LocalReportSources sources) {
        QList<ReportRow> rows;
        bool finished = false;
        QCoro::connect(buildLocalReport(context, std::move(sources),
                                        [&](const ReportRow& row) {
                                            rows.append(row);
                                            context.log.append(QStringLiteral("row:") + row.name);
                                            return true;
                                        }),
                       this, [&] { finished = true; });
        [&] {
            QTRY_VERIFY_WITH_TIMEOUT(finished, 10000);
        }();
        return rows;
    }

private slots:
    // Every row of the report, in its order, from the fixture machine.
    void rowsInOrder() {
        QTemporaryDir root;
        writeMachine(root);
        LoggingContext context;
        const QList<ReportRow> rows = run(context, fixtureSources(root));
        const QString blank = QStringLiteral(" ");
        const QList<ReportRow> expected = {
            {"--- Network Information", blank},
            {"Local Hostname", "fixturehost"},
            {"Resolved Hostname", "fixturehost.example"},
            {"NIC #0 IP Address", "192.168.1.20"},
            {"NIC #0 MAC Address", "52-54-00-0A-FF-01"},
            {"NIC #1 IP Address", "10.8.0.2"},
            {"NIC #1 MAC Address", ""}, // tun0 has no hardware address
            {"Connection Status", "Online"},
            {"Connection Type",
             "You have a network connection configured.\r\nThe local system connects to the Internet via a LAN."},
            {"DNS Server #1", "10.0.0.1"},
            {"DNS Server #2", "10.0.0.2"},
            {"Network User Name", "alice"},
            {"Workstation ID", "fixturehost"},
            {"PDC Server Name", ""},
            {"PDC Server Time", ""},
            {"Winsock Version", "1.1"},
            {blank, blank},
            {"--- Windows Information", blank},
            {"Windows Version", "Fixture Linux 7"},
            {"Windows Build Number", "6.1.0-fixture"},
            {"Windows Directory", "/etc"},
            {"Windows Service Pack", "None Found"},
            {"Windows Up Time", "1 Days, 1 Hours, 1 Minutes, 1 Seconds"},
            {blank, blank},
            {"--- System Information", blank},
            {"Processor Type", "Fixture CPU @ 2.00GHz"},
            {"Number of Processors", "2"},
            {"Total Physical Memory", "6,291,456K"},
            {"Free Physical Memory", "4,194,304K"},
            {"Total Virtual Memory", "8,388,608K"},
            {"Free Virtual Memory", "5,242,880K"},
        };
        for (qsizetype i = 0; i < qMin(rows.size(), expected.size()); ++i) {
            QCOMPARE(rows[i].name, expected[i].name);
            QCOMPARE(rows[i].value, expected[i].value);
        }
        QCOMPARE(rows.size(), expected.size());
        QCOMPARE(context.log.last(), QStringLiteral("status:Localhost Information Loaded"));
    }

    // Each value's status text comes before it; the activity ends once, between the connection
    // rows and the DNS rows.
    void statusesAndActivityEnd() {
        QTemporaryDir root;
        writeMachine(root);
        LoggingContext context;
        run(context, fixtureSources(root));
        QCOMPARE(context.dones, 1);
        const qsizetype done = context.log.indexOf(QStringLiteral("done"));
        QCOMPARE(context.log.indexOf(QStringLiteral("row:Connection Type")) + 1, done);
        QCOMPARE(context.log.indexOf(QStringLiteral("status:Retrieving DNS Server #1")), done + 1);
        const QStringList pairs = {"Local Hostname",  "Resolved Hostname", "Connection Status",  "Network User Name",
                                   "PDC Server Time", "Windows Up Time",   "Free Virtual Memory"};
        for (const QString& name : pairs) {
            const qsizetype status = context.log.indexOf(QStringLiteral("status:Retrieving ") + name);
            QVERIFY2(status >= 0, qPrintable(name));
            QCOMPARE(context.log.indexOf(QStringLiteral("row:") + name), status + 1);
        }
        const qsizetype ip = context.log.indexOf(QStringLiteral("status:Retrieving Local IP Address"));
        QCOMPARE(context.log.indexOf(QStringLiteral("status:Retrieving MAC Address")), ip + 1);
        QVERIFY(ip < context.log.indexOf(QStringLiteral("row:NIC #0 IP Address")));
    }

    // The adapter list pairs with the address list by position: one adapter less than addresses
    // leaves the last address without a MAC row; a machine with no address at all still gets
    // its one empty NIC row.
    void nicRows_data() {
        QTest::addColumn<QStringList>("addresses");
        QTest::addColumn<QStringList>("nicRows");
        QTest::newRow("one with MAC") << QStringList{"192.168.1.20"}
                                      << QStringList{"NIC #0 IP Address=192.168.1.20",
                                                     "NIC #0 MAC Address=52-54-00-0A-FF-01"};
        QTest::newRow("address of no interface")
            << QStringList{"192.168.1.20", "172.16.0.1"}
            << QStringList{"NIC #0 IP Address=192.168.1.20", "NIC #0 MAC Address=52-54-00-0A-FF-01",
                           "NIC #1 IP Address=172.16.0.1", "NIC #1 MAC Address="};
        QTest::newRow("nothing found") << QStringList{""} << QStringList{"NIC #0 IP Address="};
    }
    void nicRows() {
        QFETCH(QStringList, addresses);
        QTemporaryDir root;
        writeMachine(root);
        LocalReportSources sources = fixtureSources(root);
        sources.localAddresses = [addresses] {
            return addresses;
        };
        LoggingContext context;
        QStringList nics;
        for (const ReportRow& row : run(context, sources))
            if (row.name.startsWith(QLatin1String("NIC #")))
                nics.append(row.name + QLatin1Char('=') + row.value);
        QTEST(nics, "nicRows");
    }

    // IPv6 addresses come right after the IPv4 rows, global first, then unique-local, then
    // link-local with its zone; loopback, down interfaces and multicast are left out.
    void ipv6Rows_data() {
        QTest::addColumn<QStringList>("typed"); // "interface address [down]"
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("none") << QStringList{} << QStringList{};
        QTest::newRow("one of each, kernel order mixed")
            << QStringList{"eth0 fe80::5054:ff:fe0a:ff01%eth0", "eth0 fd00:1::20", "eth0 2001:db8:1::20",
                           "tun0 2001:db8:2::1"}
            << QStringList{"2001:db8:1::20", "2001:db8:2::1", "fd00:1::20", "fe80::5054:ff:fe0a:ff01%eth0"};
        QTest::newRow("loopback, down and multicast left out")
            << QStringList{"lo ::1", "eth1 2001:db8:9::1 down", "eth0 ff02::1", "eth0 2001:DB8:0:0:0:0:0:20"}
            << QStringList{"2001:db8::20"};
    }
    void ipv6Rows() {
        QFETCH(QStringList, typed);
        QFETCH(QStringList, listed);
        QList<Ipv6InterfaceAddress> interfaces;
        for (const QString& line : typed) {
            const QStringList parts = line.split(u' ');
            const std::optional<IpAddress> address = IpAddress::parse(parts[1]);
            QVERIFY(address);
            interfaces.append({parts[0], *address, parts.size() < 3, parts[0] == QLatin1String("lo")});
        }
        QTemporaryDir root;
        writeMachine(root);
        LocalReportSources sources = fixtureSources(root);
        sources.ipv6Addresses = [interfaces] {
            return interfaces;
        };
        LoggingContext context;
        const QList<ReportRow> rows = run(context, sources);
        QStringList found;
        qsizetype lastNic = -1;
        qsizetype firstIpv6 = -1;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            if (rows[i].name.startsWith(QLatin1String("NIC #")))
                lastNic = i;
            if (rows[i].name == QLatin1String("IPv6 Address")) {
                found.append(rows[i].value);
                if (firstIpv6 < 0)
                    firstIpv6 = i;
            }
        }
        QCOMPARE(found, listed);
        if (!listed.isEmpty()) {
            QCOMPARE(firstIpv6, lastNic + 1);
            QCOMPARE(rows[firstIpv6 + listed.size()].name, QStringLiteral("Connection Status"));
        }
    }

    // A source that fails skips its row and the report goes on.
    void failedSourcesSkipRows() {
        QTemporaryDir root;
        writeFile(root, QStringLiteral("proc/net/route"), "Iface\tDestination\n");
        LoggingContext context;
        LocalReportSources sources = fixtureSources(root);
        sources.hostName = [] {
            return QString();
        };
        QStringList names;
        QHash<QString, QString> values;
        for (const ReportRow& row : run(context, sources)) {
            names.append(row.name);
            values.insert(row.name, row.value);
        }
        for (const char* missing : {"Windows Build Number", "Windows Up Time", "Number of Processors",
                                    "Total Physical Memory", "Free Virtual Memory"})
            QVERIFY2(!names.contains(QLatin1String(missing)), missing);
        QCOMPARE(values.value("Workstation ID"), QStringLiteral("?"));
        QCOMPARE(values.value("Windows Version"), QStringLiteral("Unknown"));
        QCOMPARE(values.value("Processor Type"), QStringLiteral("Unknown"));
        QCOMPARE(values.value("Connection Status"), QStringLiteral("Offline"));
        QCOMPARE(values.value("Connection Type"), QStringLiteral("Not connected to the internet now."));
        QCOMPARE(context.log.last(), QStringLiteral("status:Localhost Information Loaded"));
        QCOMPARE(context.dones, 1);
    }

    // Rows no longer wanted stop the build; the activity still ends exactly once.
    void stopsWhenRowsUnwanted_data() {
        QTest::addColumn<int>("wanted");
        QTest::newRow("before the activity ends") << 3;
        QTest::newRow("after it") << 12;
    }
    void stopsWhenRowsUnwanted() {
        QFETCH(int, wanted);
        QTemporaryDir root;
        writeMachine(root);
        LoggingContext context;
        int offered = 0;
        bool finished = false;
        QCoro::connect(
            buildLocalReport(context, fixtureSources(root), [&](const ReportRow&) { return ++offered <= wanted; }),
            this, [&] { finished = true; });
        QTRY_VERIFY(finished);
        QCOMPARE(offered, wanted + 1);
        QCOMPARE(context.dones, 1);
        QVERIFY(!context.log.contains(QStringLiteral("status:Localhost Information Loaded")));
    }

    // The domain controller, when the machine has one, fills both rows.
    void domainControllerRows() {
        QTemporaryDir root;
        writeMachine(root);
        LocalReportSources sources = fixtureSources(root);
        sources.domainController = [] {
            return DomainController{QStringLiteral("\\\\DC1"), QStringLiteral("12/13/26 1:02 AM")};
        };
        LoggingContext context;
        QHash<QString, QString> values;
        for (const ReportRow& row : run(context, sources))
            values.insert(row.name, row.value);
        QCOMPARE(values.value("PDC Server Name"), QStringLiteral("\\\\DC1"));
        QCOMPARE(values.value("PDC Server Time"), QStringLiteral("12/13/26 1:02 AM"));
    }

    void memoryFigures_data() {
        QTest::addColumn<quint64>("bytes");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("text");
        QTest::newRow("256 MB") << quint64(268'435'456) << ","
                                << "262,144K";
        QTest::newRow("zero") << quint64(0) << ","
                              << "K";
        QTest::newRow("under 1 K") << quint64(1023) << ","
                                   << "K";
        QTest::newRow("one K") << quint64(1024) << ","
                               << "1K";
        QTest::newRow("fraction dropped") << quint64(1024 * 999 + 1023) << ","
                                          << "999K";
        QTest::newRow("1000 K") << quint64(1024 * 1000) << ","
                                << "1,000K";
        QTest::newRow("3 GB (past 32 bits signed)") << quint64(3) * 1024 * 1024 * 1024 << ","
                                                    << "3,145,728K";
        QTest::newRow("64 TB") << (quint64(64) << 40) << "."
                               << "68.719.476.736K";
        QTest::newRow("German separator") << quint64(16'318'412) * 1024 << "."
                                          << "16.318.412K";
    }
    void memoryFigures() {
        QFETCH(quint64, bytes);
        QFETCH(QString, separator);
        QTEST(memoryFigureText(bytes, separator), "text");
    }
};

QTEST_GUILESS_MAIN(TestLocalReport)
#include "tst_local_report.moc"
