#include "core/quiet_run_context.h"
#include "net/service_port.h"
#include "portscan/port_scanner.h"

#include "local_servers.h"
#include "private_network.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTimer>
#include <QtTest>

#include <unistd.h>

using namespace velt;

// The scan engine against real servers on the loopback of a network namespace of the test's own,
// and against a host in a second namespace behind a veth pair.
class TstPortScanner : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void localRange();
    void readLimit();
    void endBelowBegin();
    void stopAbandonsPendingRead();
    void noDescriptorLeak();
    void remoteHost_data();
    void remoteHost();
    void remoteHostNotFound();
    void selfConnectionIsNoOpenPort();
    void printerPortHearsNothing();

private:
    struct Run {
        PortScanner::Outcome outcome;
        QList<PortScanRow> rows;
    };
    Run scan(PortScanner& scanner, QuietRunContext& context, const PortScanRequest& request);
    static QString printerLog() { return QDir::temp().filePath(QStringLiteral("velt-printer-%1.log").arg(getpid())); }
    static int openDescriptors() {
        return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
    }

    LocalServers m_servers;
};

void TstPortScanner::initTestCase() {
    if (!velttest::insidePrivateNetwork())
        QSKIP("needs root for a network namespace of its own (scans touch only its loopback)");
    qputenv("VELT_PRINTER_LOG", printerLog().toLocal8Bit());
    QFile::remove(printerLog());
    QVERIFY2(m_servers.start(QFINDTESTDATA("port_servers.py"),
                             {"http:2001", "echo:2002", "silent:2003", "ftp:2004", "flood:2010", "printer:9100"}),
             "test servers did not start (python3 missing?)");
}

void TstPortScanner::cleanupTestCase() {
    m_servers.stop();
    QFile::remove(printerLog());
}

TstPortScanner::Run TstPortScanner::scan(PortScanner& scanner, QuietRunContext& context,
                                         const PortScanRequest& request) {
    Run run;
    QMetaObject::Connection c =
        connect(&scanner, &PortScanner::portScanned, this, [&](const PortScanRow& row) { run.rows.append(row); });
    run.outcome = QCoro::waitFor(scanner.scan(context, request));
    disconnect(c);
    return run;
}

void TstPortScanner::localRange() {
    PortScanner scanner;
    QuietRunContext context;
    const Run run = scan(scanner, context, {true, QString(), 2000, 2005, 300});
    QCOMPARE(int(run.outcome), int(PortScanner::Outcome::Finished));
    QCOMPARE(run.rows.size(), 6);
    const QStringList status{"Closed", "Open", "Open", "Open", "Open", "Closed"};
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(run.rows[i].port, 2000 + i);
        QCOMPARE(run.rows[i].status, status[i]);
        QCOMPARE(run.rows[i].open, status[i] == QLatin1String("Open"));
        QCOMPARE(run.rows[i].service, serviceNameForPort(quint16(2000 + i)));
    }
    QCOMPARE(run.rows[0].response, QString());
    QCOMPARE(run.rows[1].response, QStringLiteral("HTTP Deamon (Apache) - Data: HTTP/1.1 400 Bad Request\r\n"
                                                  "Server: Apache/2.4.57 (Debian)\r\nContent-Type: text/html\r\n"
                                                  "Connection: close\r\n\r\n"
                                                  "<html><body><h1>Bad Request</h1></body></html>\n"));
    QCOMPARE(run.rows[2].response,
             QStringLiteral("ECHO Deamon - Data: GET index.html\r\nUSER fake\r\nFINGER fake\r\n"));
    QCOMPARE(run.rows[3].response, QStringLiteral("Unknown Service - Data: "));
    QCOMPARE(run.rows[4].response, QString::fromLatin1("FTP Deamon - Data: 220 \xe9t\xe9 \xff FTP server ready\r\n"));
    QCOMPARE(scanner.portsScanned(), 6);
    QCOMPARE(scanner.portsOpen(), 4);
    QCOMPARE(context.ticks, 6 * 4);
    QCOMPARE(context.statuses.first(), QStringLiteral("Scanning Ports..."));
    QCOMPARE(context.statuses.at(1), QStringLiteral("Scanning Port 2000 On 127.0.0.1"));
    QCOMPARE(context.statuses.last(), QStringLiteral("Scanning Port 2005 On 127.0.0.1"));
    QCOMPARE(portScanSummary(6, 4), QStringLiteral("Finshed. 6 Ports Scanned, 4 Port(s) Open"));
}

void TstPortScanner::readLimit() {
    PortScanner scanner;
    QuietRunContext context;
    const Run run = scan(scanner, context, {true, QString(), 2010, 2010, 1000});
    QCOMPARE(run.rows.size(), 1);
    const QString data = run.rows[0].response.mid(QStringLiteral("Unknown Service - Data: ").size());
    QVERIFY2(!data.isEmpty() && data.size() <= 2500, qPrintable(QString::number(data.size())));
    QCOMPARE(data, QString(data.size(), u'x'));
}

void TstPortScanner::endBelowBegin() {
    PortScanner scanner;
    QuietRunContext context;
    const Run run = scan(scanner, context, {true, QString(), 10, 9, 300});
    QCOMPARE(int(run.outcome), int(PortScanner::Outcome::NothingToScan));
    QVERIFY(run.rows.isEmpty());
    QCOMPARE(context.ticks, 0);
    QVERIFY(context.statuses.isEmpty());
}

void TstPortScanner::stopAbandonsPendingRead() {
    // The silent listener would keep the read waiting for its whole ten seconds.
    PortScanner scanner;
    QuietRunContext context;
    QTimer::singleShot(300, this, [&] {
        context.cancel();
        scanner.stop();
    });
    QElapsedTimer clock;
    clock.start();
    const Run run = scan(scanner, context, {true, QString(), 2003, 2004, 10000});
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(int(run.outcome), int(PortScanner::Outcome::Stopped));
    QCOMPARE(run.rows.size(), 1); // the current port is still listed, the next one not tried
    QCOMPARE(run.rows[0].port, 2003);
    QCOMPARE(run.rows[0].status, QStringLiteral("Open"));
}

void TstPortScanner::noDescriptorLeak() {
    const int before = openDescriptors();
    {
        PortScanner scanner;
        QuietRunContext context;
        // 200 ports: refused ones, the open ones with every kind of answer, a silent one timing out.
        const Run run = scan(scanner, context, {true, QString(), 1900, 2099, 200});
        QCOMPARE(run.rows.size(), 200);
        QCOMPARE(scanner.portsOpen(), 5);
        QCOMPARE(openDescriptors(), before);
        // Stopped in the middle of a read.
        QTimer::singleShot(100, this, [&] {
            context.cancel();
            scanner.stop();
        });
        context.reset();
        scan(scanner, context, {true, QString(), 2003, 2003, 5000});
        QCOMPARE(openDescriptors(), before);
    }
    QCOMPARE(openDescriptors(), before);
}

namespace {

int run(const QString& program, const QStringList& args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(program, args);
    p.waitForFinished(10000);
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// A host 10.77.0.2 and fd77::2 in a network namespace of its own, behind a veth pair.
struct RemoteHost {
    QString ns = QStringLiteral("veltps-%1").arg(::getpid());
    bool up = false;
    RemoteHost() {
        up = run("ip", {"netns", "add", ns}) == 0 &&
             run("ip", {"link", "add", "veltps0", "type", "veth", "peer", "name", "veltps1", "netns", ns}) == 0 &&
             run("ip", {"addr", "add", "10.77.0.1/24", "dev", "veltps0"}) == 0 &&
             run("ip", {"link", "set", "veltps0", "up"}) == 0 &&
             run("ip", {"-n", ns, "addr", "add", "10.77.0.2/24", "dev", "veltps1"}) == 0 &&
             run("ip", {"addr", "add", "fd77::1/64", "dev", "veltps0", "nodad"}) == 0 &&
             run("ip", {"-n", ns, "addr", "add", "fd77::2/64", "dev", "veltps1", "nodad"}) == 0 &&
             run("ip", {"-n", ns, "link", "set", "veltps1", "up"}) == 0 &&
             run("ip", {"-n", ns, "link", "set", "lo", "up"}) == 0;
    }
    ~RemoteHost() {
        run("ip", {"link", "del", "veltps0"});
        run("ip", {"netns", "del", ns});
    }
};

} // namespace

void TstPortScanner::remoteHost_data() {
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("address");
    QTest::newRow("IPv4 name") << "remote.velt.test"
                               << "10.77.0.2";
    // The same rows for a name that has only an IPv6 address, and for an IPv6 address typed.
    QTest::newRow("IPv6-only name") << "remote6.velt.test"
                                    << "fd77::2";
    QTest::newRow("IPv6 address") << " [fd77:0::2] "
                                  << "fd77::2";
}

void TstPortScanner::remoteHost() {
    QFETCH(QString, host);
    QFETCH(QString, address);
    RemoteHost remote;
    QVERIFY2(remote.up, "could not set up the namespace host");
    // Port 3002 is dropped without answer, so the connect runs into its time-out.
    QCOMPARE(run("ip", {"netns", "exec", remote.ns, "nft",
                        "add table inet veltps; add chain inet veltps input { type filter hook input priority 0; }; "
                        "add rule inet veltps input tcp dport 3002 drop"}),
             0);
    LocalServers servers;
    QVERIFY(servers.start(QFINDTESTDATA("port_servers.py"), {"ftp:3000"}, address, {"ip", "netns", "exec", remote.ns}));
    PortScanner scanner;
    QuietRunContext context;
    QElapsedTimer clock;
    clock.start();
    const Run result = scan(scanner, context, {false, host, 3000, 3002, 700});
    QCOMPARE(int(result.outcome), int(PortScanner::Outcome::Finished));
    QCOMPARE(result.rows.size(), 3);
    QCOMPARE(result.rows[0].status, QStringLiteral("Open"));
    QVERIFY(result.rows[0].response.startsWith(QLatin1String("FTP Deamon - Data: 220 ")));
    QCOMPARE(result.rows[1].status, QStringLiteral("Closed"));
    QCOMPARE(result.rows[2].status, QStringLiteral("Closed"));
    QVERIFY2(clock.elapsed() >= 700, "the dropped port should have cost the connect time-out");
    QCOMPARE(scanner.remoteAddress(), address);
    QVERIFY(context.statuses.contains(QStringLiteral("Scanning Port 3001 On ") + address));
}

void TstPortScanner::remoteHostNotFound() {
    PortScanner scanner;
    QuietRunContext context;
    for (const QString& host : {QStringLiteral("nosuch.velt.test"), QStringLiteral("  ")}) {
        const Run result = scan(scanner, context, {false, host, 1, 65535, 300});
        QCOMPARE(int(result.outcome), int(PortScanner::Outcome::HostNotFound));
        QVERIFY(result.rows.isEmpty());
    }
}

// With one source port left to choose from, a connect to that port of this machine connects to
// itself; the scan must not list a port where nothing listens as open.
void TstPortScanner::selfConnectionIsNoOpenPort() {
    QFile range(QStringLiteral("/proc/sys/net/ipv4/ip_local_port_range"));
    QVERIFY(range.open(QIODevice::ReadWrite));
    const QByteArray saved = range.readAll();
    range.seek(0);
    QVERIFY(range.write("40000 40000\n") > 0);
    range.close();
    PortScanner scanner;
    QuietRunContext context;
    const Run run = scan(scanner, context, {true, QString(), 40000, 40000, 300});
    QVERIFY(range.open(QIODevice::WriteOnly));
    range.write(saved);
    range.close();
    QCOMPARE(run.rows.size(), 1);
    QCOMPARE(run.rows[0].status, QStringLiteral("Closed"));
    QVERIFY(!run.rows[0].open);
}

// A raw print port (9100) prints whatever arrives, so the scan sends it nothing: it is open, with
// what the device said by itself, and the printer heard no byte.
void TstPortScanner::printerPortHearsNothing() {
    PortScanner scanner;
    QuietRunContext context;
    const Run run = scan(scanner, context, {true, QString(), 9100, 9100, 300});
    QCOMPARE(run.rows.size(), 1);
    QCOMPARE(run.rows[0].status, QStringLiteral("Open"));
    QCOMPARE(run.rows[0].response, QStringLiteral("Unknown Service - Data: "));
    // The server logs each connection once it has ended.
    QFile log(printerLog());
    QTRY_VERIFY_WITH_TIMEOUT(log.exists() && log.size() > 0, 5000);
    QVERIFY(log.open(QIODevice::ReadOnly));
    QCOMPARE(log.readAll(), QByteArray("0\n"));
}

static const QList<QPair<QString, QByteArray>> overlays{
    {QStringLiteral("/etc/hosts"),
     QByteArray("127.0.0.1 localhost\n10.77.0.2 remote.velt.test\nfd77::2 remote6.velt.test\n")},
    {QStringLiteral("/etc/nsswitch.conf"), QByteArray("hosts: files\nservices: files\n")},
};

VELT_PRIVATE_NETWORK_TEST_MAIN(QCoreApplication, TstPortScanner, overlays)
#include "tst_port_scanner.moc"
