#include "platform/tcp_probe_batch.h"

#include "descriptor_squeeze.h"
#include "private_network.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

#include <future>
#include <map>
#include <mutex>
#include <thread>

using namespace velt;

namespace {

// What one run of the batch gave: each port's results (a port with two results is a fault).
struct Outcome {
    bool madeAny = false;
    bool endedByItself = true; // false when the watchdog had to stop a loop that did not end
    qint64 elapsedMs = 0;
    std::map<int, std::vector<TcpProbeResult>> results;
};

// Runs the batch on a worker. `stopAfterMs` >= 0 sets the stop flag that long after the start;
// `onFirst` runs on the worker when the first result comes. A run still going after `watchdogMs`
// is stopped and marked as not having ended by itself.
Outcome runBatch(const TcpProbeBatch& batch, int stopAfterMs = -1, std::function<void()> onFirst = {},
                 int watchdogMs = 10000) {
    Outcome outcome;
    std::mutex mutex;
    std::atomic<bool> stop{false};
    QElapsedTimer clock;
    clock.start();
    auto done = std::async(std::launch::async, [&] {
        return runTcpProbeBatch(
            batch,
            [&](TcpProbeResult&& result) {
                std::lock_guard lock(mutex);
                if (outcome.results.empty() && onFirst)
                    onFirst();
                outcome.results[result.port].push_back(std::move(result));
            },
            stop);
    });
    if (stopAfterMs >= 0 && done.wait_for(std::chrono::milliseconds(stopAfterMs)) != std::future_status::ready)
        stop = true;
    if (done.wait_for(std::chrono::milliseconds(watchdogMs)) != std::future_status::ready) {
        outcome.endedByItself = false;
        stop = true;
    }
    outcome.madeAny = done.get();
    outcome.elapsedMs = clock.elapsed();
    return outcome;
}

} // namespace

// The connect-and-probe loop of the fast port scan: one result per port however the loop ends,
// and never a loop that spins when descriptors run out. Runs in a network namespace of its own,
// where a packet filter drops the connects of some ports so that they stay in flight.
class TestTcpProbeBatch : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (!velttest::insidePrivateNetwork())
            QSKIP("needs root for a network namespace of its own (its loopback and packet filter)");
        QCOMPARE(QProcess::execute(QStringLiteral("nft"),
                                   {QStringLiteral("add table ip batchtest; add chain ip batchtest in { type filter "
                                                   "hook input priority 0; }; add rule ip batchtest in tcp dport "
                                                   "6000-6999 drop")}),
                 0);
    }

    // A stop ends every port at once: those in flight and those not yet started, each with 10004.
    void stopEndsEveryPort() {
        TcpProbeBatch batch;
        batch.host = IpAddress::fromIpv4(0x7f000001);
        batch.firstPort = 6000;
        batch.lastPort = 6099;
        batch.inFlight = 8;
        batch.timeoutMs = 60000;
        const Outcome outcome = runBatch(batch, 200);
        QVERIFY(outcome.endedByItself);
        QVERIFY2(outcome.elapsedMs < 5000, "the stop was not seen");
        QCOMPARE(int(outcome.results.size()), 100);
        for (const auto& [port, results] : outcome.results) {
            QCOMPARE(int(results.size()), 1);
            QCOMPARE(results[0].error, 10004);
            QVERIFY(!results[0].open);
        }
    }

    // No descriptor at all: no socket could be made, and every port still has its result.
    void noDescriptorAtAll() {
        TcpProbeBatch batch;
        batch.host = IpAddress::fromIpv4(0x7f000001);
        batch.firstPort = 7000;
        batch.lastPort = 7004;
        Outcome outcome;
        {
            DescriptorSqueeze squeeze;
            outcome = runBatch(batch);
        }
        QVERIFY(!outcome.madeAny);
        QCOMPARE(int(outcome.results.size()), 5);
        for (const auto& [port, results] : outcome.results) {
            QCOMPARE(int(results.size()), 1);
            QCOMPARE(results[0].error, 10024);
        }
    }

    // Descriptors run out after the first port, with nothing in flight that would give one back:
    // each further port ends with "too many open files" instead of the loop trying again forever.
    void descriptorsRunOutMidway() {
        TcpProbeBatch batch;
        batch.host = IpAddress::fromIpv4(0x7f000001);
        batch.firstPort = 7000; // nothing listens: each connect is refused at once
        batch.lastPort = 7019;
        batch.inFlight = 1;
        std::unique_ptr<DescriptorSqueeze> squeeze;
        const Outcome outcome = runBatch(
            batch, -1, [&] { squeeze = std::make_unique<DescriptorSqueeze>(); }, 5000);
        squeeze.reset();
        QVERIFY2(outcome.endedByItself, "the loop spun when no socket could be made");
        QVERIFY(outcome.madeAny);
        QCOMPARE(int(outcome.results.size()), 20);
        QCOMPARE(outcome.results.at(7000).at(0).error, 0);
        for (int port = 7001; port <= 7019; ++port) {
            QCOMPARE(int(outcome.results.at(port).size()), 1);
            QCOMPARE(outcome.results.at(port).at(0).error, 10024);
        }
    }

    // No route to the host's network: the port could not be tried, and says why.
    void unreachableNetwork() {
        TcpProbeBatch batch;
        batch.host = IpAddress::fromIpv4(0xC0000201); // 192.0.2.1: this namespace has no route to it
        batch.firstPort = 80;
        batch.lastPort = 82;
        const Outcome outcome = runBatch(batch);
        QCOMPARE(int(outcome.results.size()), 3);
        for (const auto& [port, results] : outcome.results) {
            QCOMPARE(int(results.size()), 1);
            QCOMPARE(results[0].error, 10051);
        }
    }
};

VELT_PRIVATE_NETWORK_TEST_MAIN(QCoreApplication, TestTcpProbeBatch, velttest::FileOverlays{})
#include "tst_tcp_probe_batch.moc"
