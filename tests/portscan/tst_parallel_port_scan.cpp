#include "core/quiet_run_context.h"
#include "portscan/parallel_port_scan.h"

#include "private_network.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <map>
#include <memory>

using namespace velt;

namespace {

const QByteArray Probe = "GET index.html\r\nUSER fake\r\nFINGER fake\r\n";

// A listener on 127.0.0.1 that greets, echoes, stays silent, or keeps what it hears (a printer).
class Listener : public QTcpServer {
public:
    enum Kind { Greeter, Echo, Silent, Recorder };
    Listener(Kind kind, QByteArray greeting = {}) : m_kind(kind), m_greeting(std::move(greeting)) {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                if (m_kind == Greeter)
                    socket->write(m_greeting);
                if (m_kind == Echo)
                    connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->write(socket->readAll()); });
                if (m_kind == Recorder) {
                    connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { heard += socket->readAll(); });
                    connect(socket, &QTcpSocket::disconnected, this, [this] { ++closed; });
                }
            }
        });
    }

    QByteArray heard; // what a recorder was sent
    int closed = 0;   // connections a recorder saw end

private:
    Kind m_kind;
    QByteArray m_greeting;
};

} // namespace

// The fast connect scan: every port once, in port order, open ports with their first answer.
class TestParallelPortScan : public QObject {
    Q_OBJECT

    std::vector<std::unique_ptr<Listener>> m_listeners;
    std::map<int, QByteArray> m_expected; // open port -> answer

    std::vector<ParallelPortScan::Port> scan(int first, int last, int inFlight, QuietRunContext& context,
                                             int cancelAfter = -1) {
        std::vector<ParallelPortScan::Port> ports;
        ParallelPortScan engine;
        engine.inFlight = inFlight;
        engine.timeoutMs = 300;
        engine.probe = Probe;
        engine.onPort = [&](const ParallelPortScan::Port& port) {
            ports.push_back(port);
            if (cancelAfter >= 0 && static_cast<int>(ports.size()) == cancelAfter)
                context.cancel();
        };
        const bool made = QCoro::waitFor(engine.run(context, 0x7f000001, first, last));
        [&] {
            QVERIFY(made);
        }();
        return ports;
    }

private slots:
    void initTestCase() {
        if (!velttest::insidePrivateNetwork())
            QSKIP("needs root for a network namespace of its own (loopback ranges are scanned only there)");
        const QList<std::pair<Listener::Kind, QByteArray>> kinds{{Listener::Greeter, "220 test FTP server ready\r\n"},
                                                                 {Listener::Echo, {}},
                                                                 {Listener::Silent, {}},
                                                                 {Listener::Greeter, "SSH-2.0-Test\r\n"}};
        const quint16 ports[] = {21, 1007, 1500, 3999};
        for (int i = 0; i < kinds.size(); ++i) {
            auto listener = std::make_unique<Listener>(kinds[i].first, kinds[i].second);
            QVERIFY(listener->listen(QHostAddress::LocalHost, ports[i]));
            m_expected[ports[i]] = kinds[i].first == Listener::Echo ? Probe : kinds[i].second;
            m_listeners.push_back(std::move(listener));
        }
    }

    void everyPortInOrder_data() {
        QTest::addColumn<int>("inFlight");
        QTest::newRow("one at a time") << 1;
        QTest::newRow("256 in flight") << 256;
        QTest::newRow("more than the range") << 10000;
    }
    void everyPortInOrder() {
        QFETCH(int, inFlight);
        QuietRunContext context;
        const std::vector<ParallelPortScan::Port> ports = scan(1, 4000, inFlight, context);
        QCOMPARE(static_cast<int>(ports.size()), 4000);
        std::map<int, QByteArray> open;
        for (size_t i = 0; i < ports.size(); ++i) {
            QCOMPARE(ports[i].port, static_cast<int>(i) + 1);
            if (ports[i].open)
                open[ports[i].port] = ports[i].answer;
            else
                QVERIFY(ports[i].answer.isEmpty());
        }
        QCOMPARE(open, m_expected);
    }

    void answerCutToReadSize() {
        Listener big(Listener::Greeter, QByteArray(6000, 'x'));
        QVERIFY(big.listen(QHostAddress::LocalHost, 4500));
        QuietRunContext context;
        ParallelPortScan engine;
        engine.readSize = 2500;
        engine.timeoutMs = 300;
        QByteArray answer;
        engine.onPort = [&](const ParallelPortScan::Port& port) {
            answer = port.answer;
        };
        QVERIFY(QCoro::waitFor(engine.run(context, 0x7f000001, 4500, 4500)));
        QVERIFY(!answer.isEmpty());
        QVERIFY(answer.size() <= 2500);
        QCOMPARE(answer, QByteArray(answer.size(), 'x'));
    }

    void stopLeavesTheRestOut() {
        QuietRunContext context;
        const std::vector<ParallelPortScan::Port> ports = scan(1, 65535, 8, context, 100);
        QVERIFY(ports.size() >= 100);
        QVERIFY2(ports.size() < 65535, "the scan ran on after the stop");
        for (size_t i = 0; i < ports.size(); ++i)
            QCOMPARE(ports[i].port, static_cast<int>(i) + 1);
    }

    // A raw print port prints whatever arrives: the probe goes there only when asked for. The
    // port still counts as open, with what the device said by itself.
    void printerPortsHearNothing_data() {
        QTest::addColumn<int>("port");
        QTest::addColumn<bool>("probePrinters");
        QTest::addColumn<bool>("hearsProbe");
        QTest::newRow("9100") << 9100 << false << false;
        QTest::newRow("9107") << 9107 << false << false;
        QTest::newRow("9108 is no print port") << 9108 << false << true;
        QTest::newRow("9099 is no print port") << 9099 << false << true;
        QTest::newRow("9100 when asked for") << 9100 << true << true;
    }
    void printerPortsHearNothing() {
        QFETCH(int, port);
        QFETCH(bool, probePrinters);
        QFETCH(bool, hearsProbe);
        Listener printer(Listener::Recorder);
        QVERIFY(printer.listen(QHostAddress::LocalHost, quint16(port)));
        QuietRunContext context;
        ParallelPortScan engine;
        engine.timeoutMs = 300;
        engine.probe = Probe;
        engine.probePrinters = probePrinters;
        std::vector<ParallelPortScan::Port> ports;
        engine.onPort = [&](const ParallelPortScan::Port& p) {
            ports.push_back(p);
        };
        QVERIFY(QCoro::waitFor(engine.run(context, 0x7f000001, port, port)));
        QCOMPARE(int(ports.size()), 1);
        QVERIFY(ports[0].open);
        QCOMPARE(ports[0].error, 0);
        // Once the listener saw the connection end, all that was sent has arrived.
        QTRY_COMPARE_WITH_TIMEOUT(printer.closed, 1, 5000);
        QCOMPARE(printer.heard, hearsProbe ? Probe : QByteArray());
    }

    void emptyRange() {
        QuietRunContext context;
        QVERIFY(scan(10, 9, 16, context).empty());
    }
};

VELT_PRIVATE_NETWORK_TEST_MAIN(QCoreApplication, TestParallelPortScan, velttest::FileOverlays{})
#include "tst_parallel_port_scan.moc"
