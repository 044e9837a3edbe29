// The command line's wait for a query of the shared connection: woken by the query's end, not by
// a clock; a stop or the deadline end it without one.
#include "cli/query_wait.h"
#include "core/quiet_run_context.h"

#include <QCoreApplication>
#include <QTest>

using namespace velt;

namespace {

// Just the signal a query of the shared connection ends with.
class FakeQuery : public QObject {
    Q_OBJECT
signals:
    void stopped(velt::QueryEnd how);
};

void settle() {
    // Queued resumptions run; nothing here waits for a clock.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

} // namespace

class TestQueryWait : public QObject {
    Q_OBJECT

private slots:
    void endsWithTheQuery_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("server closed") << int(QueryEnd::ServerClosed);
        QTest::newRow("failed") << int(QueryEnd::Failed);
    }
    void endsWithTheQuery() {
        QFETCH(int, how);
        FakeQuery query;
        QueryEndWatch<FakeQuery> watch(query);
        QuietRunContext context;
        std::optional<std::optional<QueryEnd>> result;
        QCoro::connect(watch.wait(context, 60000), this, [&](std::optional<QueryEnd> end) { result = end; });
        settle();
        QVERIFY(!result);
        emit query.stopped(QueryEnd(how));
        settle();
        QVERIFY(result);
        QCOMPARE(*result, std::optional<QueryEnd>(QueryEnd(how)));
    }

    void anEndBeforeTheWaitIsKept() {
        FakeQuery query;
        QueryEndWatch<FakeQuery> watch(query);
        emit query.stopped(QueryEnd::Failed);
        emit query.stopped(QueryEnd::ServerClosed); // only the first end counts
        QuietRunContext context;
        std::optional<std::optional<QueryEnd>> result;
        QCoro::connect(watch.wait(context, 60000), this, [&](std::optional<QueryEnd> end) { result = end; });
        settle();
        QVERIFY(result);
        QCOMPARE(*result, std::optional<QueryEnd>(QueryEnd::Failed));
    }

    void stopAndDeadlineEndItWithoutAnEnd_data() {
        QTest::addColumn<bool>("stop");
        QTest::addColumn<int>("timeoutMs");
        QTest::newRow("stopped") << true << 60000;
        QTest::newRow("deadline") << false << 20;
    }
    void stopAndDeadlineEndItWithoutAnEnd() {
        QFETCH(bool, stop);
        QFETCH(int, timeoutMs);
        FakeQuery query;
        QueryEndWatch<FakeQuery> watch(query);
        QuietRunContext context;
        std::optional<std::optional<QueryEnd>> result;
        QCoro::connect(watch.wait(context, timeoutMs), this, [&](std::optional<QueryEnd> end) { result = end; });
        if (stop)
            context.cancel();
        QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 5000);
        QCOMPARE(*result, std::optional<QueryEnd>());
    }
};

QTEST_GUILESS_MAIN(TestQueryWait)
#include "tst_query_wait.moc"
