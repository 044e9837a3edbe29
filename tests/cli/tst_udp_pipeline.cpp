#include "platform/udp_pipeline.h"

#include "descriptor_squeeze.h"
#include "private_network.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QHostAddress>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <QUdpSocket>
#include <QtConcurrent/QtConcurrentRun>

#include <QDir>
#include <QElapsedTimer>

#include <map>
#include <mutex>
#include <thread>

using namespace velt;

namespace {

// A request: two id bytes, then what the server is to do with it.
QByteArray request(quint16 id, const QByteArray& action) {
    QByteArray bytes;
    bytes.append(char(id >> 8));
    bytes.append(char(id & 0xff));
    return bytes + action;
}

} // namespace

// Many exchanges over one UDP socket: a server on 127.0.0.1 (this test's own socket) that answers
// at once, late, twice, not at all, or first with a datagram for nobody.
class TestUdpPipeline : public QObject {
    Q_OBJECT

    QUdpSocket m_server;
    // One worker thread, made once and kept: a thread made while the descriptors are squeezed could
    // not make its event loop's wake-up pipe, and GLib aborts the process for that.
    QThreadPool m_worker;

    void serve() {
        while (m_server.hasPendingDatagrams()) {
            QHostAddress peer;
            quint16 port = 0;
            QByteArray datagram(int(m_server.pendingDatagramSize()), '\0');
            m_server.readDatagram(datagram.data(), datagram.size(), &peer, &port);
            const QByteArray action = datagram.mid(2);
            if (action == "drop")
                continue;
            if (action == "late") {
                QTimer::singleShot(100, this,
                                   [this, datagram, peer, port] { m_server.writeDatagram(datagram, peer, port); });
                continue;
            }
            if (action == "stranger") // an id nobody asked with, then the real answer
                m_server.writeDatagram(request(quint16(0xfffe), "x"), peer, port);
            if (action == "wrong") // the right id with the wrong content, then the real answer
                m_server.writeDatagram(datagram.left(2) + "not it", peer, port);
            m_server.writeDatagram(datagram, peer, port);
            if (action == "twice")
                m_server.writeDatagram(datagram, peer, port);
        }
    }

    // Runs the pipeline on a worker while this thread serves; `stopAfterMs` >= 0 sets the stop flag
    // that long after the start.
    std::map<int, UdpExchangeResult> run(const QList<QByteArray>& requests, int inFlight, int timeoutMs, int* callbacks,
                                         int stopAfterMs = -1, quint32 server = 0x7f000001) {
        std::mutex mutex;
        std::map<int, UdpExchangeResult> results;
        std::atomic<bool> stop{false};
        if (stopAfterMs >= 0)
            QTimer::singleShot(stopAfterMs, this, [&stop] { stop = true; });
        UdpPipeline pipeline;
        pipeline.server = IpAddress::fromIpv4(server);
        pipeline.port = m_server.localPort();
        pipeline.inFlight = inFlight;
        pipeline.timeoutMs = timeoutMs;
        *callbacks = 0;
        QFuture<void> future = QtConcurrent::run(&m_worker, [&] {
            runUdpPipeline(
                pipeline, requests, [&](int i, const QByteArray& reply) { return reply == requests[i]; },
                [&](UdpExchangeResult&& result) {
                    std::lock_guard lock(mutex);
                    ++*callbacks;
                    const int index = result.index;
                    if (results.contains(index))
                        ++*callbacks; // a second result for one request: the count shows it
                    results[index] = std::move(result);
                },
                stop);
        });
        QFutureWatcher<void> watcher;
        QEventLoop loop;
        connect(&watcher, &QFutureWatcher<void>::finished, &loop, &QEventLoop::quit);
        watcher.setFuture(future);
        if (!future.isFinished())
            loop.exec(); // the server answers on this thread meanwhile
        return results;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_server.bind(QHostAddress::LocalHost, 0));
        connect(&m_server, &QUdpSocket::readyRead, this, &TestUdpPipeline::serve);
        m_worker.setMaxThreadCount(1);
        m_worker.setExpiryTimeout(-1);
        QtConcurrent::run(&m_worker, [] {}).waitForFinished();
    }

    void everyRequestOnce_data() {
        QTest::addColumn<int>("inFlight");
        QTest::newRow("one at a time") << 1;
        QTest::newRow("eight") << 8;
        QTest::newRow("all at once") << 1000;
    }
    void everyRequestOnce() {
        QFETCH(int, inFlight);
        const QList<QByteArray> actions{"echo", "late", "twice", "stranger", "wrong", "drop"};
        QList<QByteArray> requests;
        for (int i = 0; i < 36; ++i)
            requests.append(request(quint16(1000 + i), actions[i % actions.size()]));
        int callbacks = 0;
        // A late answer comes 100 ms after its request; the time-out leaves a loaded machine ten
        // times that.
        const auto results = run(requests, inFlight, 1000, &callbacks);
        QCOMPARE(callbacks, 36);
        QCOMPARE(int(results.size()), 36);
        for (int i = 0; i < 36; ++i) {
            const UdpExchangeResult& result = results.at(i);
            if (actions[i % actions.size()] == "drop") {
                QCOMPARE(result.error, 10060);
                QVERIFY(result.reply.isEmpty());
            } else {
                QCOMPARE(result.error, 0);
                QCOMPARE(result.reply, requests[i]);
            }
        }
    }

    void refusedWhenNobodyListens() {
        QUdpSocket gone;
        QVERIFY(gone.bind(QHostAddress::LocalHost, 0));
        const quint16 port = gone.localPort();
        gone.close();
        std::atomic<bool> stop{false};
        UdpPipeline pipeline;
        pipeline.server = IpAddress::fromIpv4(0x7f000001);
        pipeline.port = port;
        pipeline.timeoutMs = 10000;
        std::map<int, int> errors;
        QElapsedTimer clock;
        clock.start();
        runUdpPipeline(
            pipeline, {request(1, "a"), request(2, "b")}, [](int, const QByteArray&) { return true; },
            [&](UdpExchangeResult&& result) { errors[result.index] = result.error; }, stop);
        QCOMPARE(errors, (std::map<int, int>{{0, 10061}, {1, 10061}}));
        QVERIFY2(clock.elapsed() < 5000, "a refusal should not wait for the time-out");
    }

    // A stop ends every request not yet answered, sent or not, each with its one result.
    void stopEndsEveryRequest() {
        QList<QByteArray> requests;
        for (int i = 0; i < 20; ++i)
            requests.append(request(quint16(2000 + i), i == 0 ? "echo" : "drop"));
        int callbacks = 0;
        QElapsedTimer clock;
        clock.start();
        const auto results = run(requests, 4, 60000, &callbacks, 200);
        QVERIFY2(clock.elapsed() < 10000, "the stop was not seen");
        QCOMPARE(callbacks, 20);
        QCOMPARE(results.at(0).error, 0);
        for (int i = 1; i < 20; ++i)
            QCOMPARE(results.at(i).error, 10004);
    }

    // A request no datagram can carry fails on its own; the others go on.
    void oversizeRequestFailsAlone() {
        const QList<QByteArray> requests{request(3000, "echo"), request(3001, QByteArray(70000, 'x')),
                                         request(3002, "echo")};
        int callbacks = 0;
        const auto results = run(requests, 1, 5000, &callbacks);
        QCOMPARE(callbacks, 3);
        QCOMPARE(results.at(0).error, 0);
        QCOMPARE(results.at(1).error, 10040);
        QCOMPARE(results.at(2).error, 0);
        QCOMPARE(results.at(2).reply, requests[2]);
    }

    // Without a free descriptor there is no socket: every request still gets its result, at once.
    void noDescriptorLeft() {
        QList<QByteArray> requests;
        for (int i = 0; i < 5; ++i)
            requests.append(request(quint16(4000 + i), "echo"));
        int callbacks = 0;
        std::map<int, UdpExchangeResult> results;
        {
            DescriptorSqueeze squeeze;
            results = run(requests, 2, 5000, &callbacks);
        }
        QCOMPARE(callbacks, 5);
        for (const auto& [index, result] : results)
            QCOMPARE(result.error, 10024);
    }

    // No route to the server's network: every request ends with "network unreachable", at once.
    void unreachableNetwork() {
        if (!velttest::insidePrivateNetwork())
            QSKIP("needs root: only a network namespace of the test's own is sure to have no route");
        int callbacks = 0;
        QElapsedTimer clock;
        clock.start();
        const auto results =
            run({request(1, "a"), request(2, "b"), request(3, "c")}, 2, 10000, &callbacks, -1, 0xC0000201);
        QVERIFY(clock.elapsed() < 5000);
        QCOMPARE(callbacks, 3);
        for (const auto& [index, result] : results)
            QCOMPARE(result.error, 10051);
    }
};

VELT_PRIVATE_NETWORK_TEST_MAIN(QCoreApplication, TestUdpPipeline, velttest::FileOverlays{})
#include "tst_udp_pipeline.moc"
