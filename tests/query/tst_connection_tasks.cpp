// The steps a query connection hands away: drain() ends once the last of them has ended, in the
// same pass of the event loop, and not before.
#include "query/connection_tasks.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QTest>

using namespace velt;

namespace {

// A step that ends when its gate opens.
class Gate : public QObject {
    Q_OBJECT
signals:
    void opened();
};

QCoro::Task<> waitFor(Gate* gate) {
    co_await qCoro(gate, &Gate::opened);
}

void settle() {
    // Queued resumptions run; nothing here waits for a clock.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

} // namespace

class TestConnectionTasks : public QObject {
    Q_OBJECT

private slots:
    void nothingHandedOut() {
        ConnectionTasks tasks;
        bool drained = false;
        QCoro::connect(tasks.drain(), this, [&] { drained = true; });
        settle();
        QVERIFY(drained);
    }

    void endsWithTheLastStep_data() {
        QTest::addColumn<bool>("lastHandedEndsFirst");
        QTest::newRow("in the order handed") << false;
        QTest::newRow("the last handed first") << true;
    }
    void endsWithTheLastStep() {
        QFETCH(bool, lastHandedEndsFirst);
        ConnectionTasks tasks;
        Gate first;
        Gate second;
        const auto run = tasks.runner();
        run(waitFor(&first));
        run(waitFor(&second));
        QCOMPARE(tasks.running(), 2);
        bool drained = false;
        QCoro::connect(tasks.drain(), this, [&] { drained = true; });
        settle();
        QVERIFY(!drained);
        emit(lastHandedEndsFirst ? second : first).opened();
        settle();
        QVERIFY(!drained);
        QCOMPARE(tasks.running(), 1);
        emit(lastHandedEndsFirst ? first : second).opened();
        settle();
        QCOMPARE(tasks.running(), 0);
        QVERIFY(drained);
    }
};

QTEST_GUILESS_MAIN(TestConnectionTasks)
#include "tst_connection_tasks.moc"
