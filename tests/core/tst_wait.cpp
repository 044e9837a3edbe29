#include "core/wait.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

using namespace velt;

namespace {

// A clock that only moves when the test says so.
class ManualClock final : public Clock {
public:
    qint64 now = 0;
    qint64 elapsedMs() const override { return now; }
};

} // namespace

class TestWait : public QObject {
    Q_OBJECT
private slots:
    // While a tool waits, timers, socket events and repaints keep being served.
    void eventLoopRunsDuringWait() {
        int ticks = 0;
        QTimer timer;
        connect(&timer, &QTimer::timeout, this, [&] { ++ticks; });
        timer.start(10);
        bool done = false;
        QElapsedTimer elapsed;
        elapsed.start();
        QCoro::connect(WaitSeconds(0.3), this, [&] { done = true; });
        QVERIFY(!done); // the wait does not finish inside the call
        QTRY_VERIFY_WITH_TIMEOUT(done, 3000);
        QVERIFY2(elapsed.elapsed() >= 300, qPrintable(QString::number(elapsed.elapsed())));
        QVERIFY2(ticks >= 10, qPrintable(QString::number(ticks)));
    }

    // The wait measures the time of the clock it is given, not the wall clock: a wall clock that
    // jumps (midnight, a clock change) cannot shorten or lengthen it.
    void waitFollowsItsClock() {
        ManualClock clock;
        clock.now = 86'399'900; // a moment before midnight, were it a time of day
        bool done = false;
        QCoro::connect(WaitSeconds(60.0, clock), this, [&] { done = true; });
        QTest::qWait(200);
        QVERIFY(!done);
        clock.now += 60'000; // exactly the requested time has passed: still waiting
        QTest::qWait(150);
        QVERIFY(!done);
        clock.now += 1; // a minute on the wait's own clock, well under a second on the wall
        QTRY_VERIFY_WITH_TIMEOUT(done, 1000);
    }

    void typedValues_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("minimumMs");
        QTest::newRow("fraction") << "0.2" << 200;
        QTest::newRow("blanks") << " 0.1 " << 100;
        QTest::newRow("no number") << "abc" << 0;
    }
    void typedValues() {
        QFETCH(QString, text);
        QFETCH(int, minimumMs);
        bool done = false;
        QElapsedTimer elapsed;
        elapsed.start();
        QCoro::connect(WaitSeconds(text), this, [&] { done = true; });
        QTRY_VERIFY_WITH_TIMEOUT(done, 3000);
        QVERIFY(elapsed.elapsed() >= minimumMs);
        QVERIFY(elapsed.elapsed() < minimumMs + 1000);
    }
};

QTEST_GUILESS_MAIN(TestWait)
#include "tst_wait.moc"
