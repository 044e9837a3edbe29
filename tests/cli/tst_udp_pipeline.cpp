#include "platform/udp_pipeline.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QHostAddress>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>
#include <QtConcurrent/QtConcurrentRun>

#include <map>
#include <mutex>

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
                QTimer::singleShot(150, this,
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

    std::map<int, UdpExchangeResult> run(const QList<QByteArray>& requests, int inFlight, int timeoutMs,
                                         int* callbacks) {
        std::mutex mutex;
        std::map<int, UdpExchangeResult> results;
        std::atomic<bool> stop{false};
        UdpPipeline pipeline;
        pipeline.server = 0x7f000001;
        pipeline.port = m_server.localPort();
        pipeline.inFlight = inFlight;
        pipeline.timeoutMs = timeoutMs;
        *callbacks = 0;
        QFuture<void> future = QtConcurrent::run([&] {
            runUdpPipeline(
                pipeline, requests, [&](int i, const QByteArray& reply) { return reply == requests[i]; },
                [&](UdpExchangeResult&& result) {
                    std::lock_guard lock(mutex);
                    ++*callbacks;
                    results[result.index] = std::move(result);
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
        const auto results = run(requests, inFlight, 250, &callbacks);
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
        pipeline.server = 0x7f000001;
        pipeline.port = port;
        pipeline.timeoutMs = 2000;
        std::map<int, int> errors;
        QElapsedTimer clock;
        clock.start();
        runUdpPipeline(
            pipeline, {request(1, "a"), request(2, "b")}, [](int, const QByteArray&) { return true; },
            [&](UdpExchangeResult&& result) { errors[result.index] = result.error; }, stop);
        QCOMPARE(errors, (std::map<int, int>{{0, 10061}, {1, 10061}}));
        QVERIFY2(clock.elapsed() < 1500, "a refusal should not wait for the time-out");
    }
};

QTEST_GUILESS_MAIN(TestUdpPipeline)
#include "tst_udp_pipeline.moc"
