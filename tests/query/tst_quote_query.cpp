// The quote-of-the-day client on the shared query connection, against fortune under inetd and a
// small local server that answers in pieces.
#include "core/quiet_run_context.h"
#include "local_servers.h"
#include "private_network.h"
#include "query/connection_tasks.h"
#include "query/project_winsock.h"
#include "query/quote_query.h"
#include "query_server_script.h"

#include <QCoroTask>
#include <QSignalSpy>
#include <QTest>

using namespace velt;
using namespace query_test;

namespace {
QString g_skip;
}

class TestQuoteQuery : public QObject {
    Q_OBJECT

    LocalServers m_servers;

private slots:
    void initTestCase() {
        if (!g_skip.isEmpty())
            QSKIP(qPrintable(g_skip));
        QVERIFY(m_servers.startInetd(
            {QStringLiteral("127.0.0.1:qotd stream tcp nowait nobody /usr/games/fortune fortune -s")}));
        QVERIFY(waitListening(QStringLiteral("127.0.0.1"), 17));
        QVERIFY(m_servers.startPython(ServerScript,
                                      {QStringLiteral("127.0.0.2"), QStringLiteral("17"), QStringLiteral("hex-pieces"),
                                       // "Quote one\n" | "and two\r\n" | "\nlast" -- LF and CR LF mixed
                                       QStringLiteral("51756f7465206f6e650a|616e642074776f0d0a|0a6c617374")}));
        QVERIFY(waitListening(QStringLiteral("127.0.0.2"), 17));
    }

    void fortuneUnderInetd() {
        QuietRunContext context;
        context.waitForReal = false;
        ProjectWinsock connection(context);
        QuoteQuery quote(connection);
        QCoro::connect(quote.start(QStringLiteral("127.0.0.1")), this, [] {});
        QTRY_COMPARE_WITH_TIMEOUT(context.dones, 1, 10000);
        QCOMPARE(connection.currentTool(), QStringLiteral("QOD"));
        QVERIFY(!quote.text().trimmed().isEmpty());
        // fortune ends its lines with LF alone; the box shows each as CR LF.
        QVERIFY(quote.text().contains(QStringLiteral("\r\n")));
        QCOMPARE(quote.text().count(QLatin1Char('\n')), quote.text().count(QStringLiteral("\r\n")));
        QCOMPARE(context.statuses, (QStringList{"Querying QOD Server...", "Complete"}));
    }

    void answerInPieces() {
        QuietRunContext context;
        context.waitForReal = false;
        ProjectWinsock connection(context);
        QuoteQuery quote(connection);
        QString box;
        connect(&quote, &QuoteQuery::cleared, this, [&] { box.clear(); });
        connect(&quote, &QuoteQuery::appended, this, [&](const QString& piece) { box += piece; });
        QSignalSpy appended(&quote, &QuoteQuery::appended);
        QSignalSpy stopped(&quote, &QuoteQuery::stopped);
        QCoro::connect(quote.start(QStringLiteral("127.0.0.2")), this, [] {});
        QTRY_COMPARE_WITH_TIMEOUT(context.dones, 1, 10000);
        QCOMPARE(quote.text(), QStringLiteral("Quote one\r\nand two\r\n\r\nlast"));
        QCOMPARE(box, quote.text());
        QCOMPARE(appended.count(), 3);
        QCOMPARE(stopped.count(), 1);
        QCOMPARE(stopped.first().first().value<QueryEnd>(), QueryEnd::ServerClosed);
    }

    void failure() {
        QuietRunContext context;
        context.waitForReal = false;
        ProjectWinsock connection(context);
        QuoteQuery quote(connection);
        QCoro::connect(quote.start(QStringLiteral("127.0.0.9")), this, [] {});
        QTRY_COMPARE_WITH_TIMEOUT(context.dones, 1, 10000);
        QVERIFY(!quote.running());
        QCOMPARE(context.statuses.last(), QStringLiteral("QOD Query Failed: Connection refused."));
    }

    void cancel() {
        QuietRunContext context;
        context.waitForReal = false;
        ProjectWinsock connection(context);
        ConnectionTasks steps;
        connection.setTaskRunner(steps.runner());
        QuoteQuery quote(connection);
        bool started = false;
        QCoro::connect(quote.start(QStringLiteral("127.0.0.2")), this, [&] { started = true; });
        QTRY_VERIFY(!quote.text().isEmpty());
        bool cancelled = false;
        QCoro::connect(quote.cancel(), this, [&] { cancelled = true; });
        QTRY_COMPARE(context.dones, 1);
        // Once the start, the stop and every step of the connection have ended, nothing is left
        // that could end the run a second time.
        QTRY_VERIFY(started && cancelled && steps.running() == 0);
        QCOMPARE(context.dones, 1);
        QCOMPARE(context.statuses.last(), QStringLiteral("QOD Query Cancelled"));
        QCOMPARE(quote.text(), QStringLiteral("Quote one\r\n"));
    }
};

int main(int argc, char** argv) {
    g_skip = velttest::enterPrivateNetwork(velttest::lookupFiles());
    QCoreApplication app(argc, argv);
    TestQuoteQuery test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_quote_query.moc"
