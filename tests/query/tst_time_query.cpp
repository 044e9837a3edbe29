// The time client on the shared query connection, against inetd's own time service and small
// local servers with chosen replies. The system clock is never set here.
#include "core/quiet_run_context.h"
#include "local_servers.h"
#include "platform/clock.h"
#include "private_network.h"
#include "query/connection_tasks.h"
#include "query/gmt_time.h"
#include "query/project_winsock.h"
#include "query/time_query.h"
#include "query_server_script.h"
#include "scripted_dialogs.h"

#include <QCoroTask>
#include <QSignalSpy>
#include <QTest>

using namespace velt;
using namespace query_test;

namespace {

QString g_skip;

// A clock that moves by a fixed step at every reading: the connected and closed events read it once each.
class SteppingClock final : public Clock {
public:
    qint64 stepMs = 0;
    mutable qint64 now = 0;
    qint64 elapsedMs() const override {
        const qint64 reading = now;
        now += stepMs;
        return reading;
    }
};

} // namespace

class TestTimeQuery : public QObject {
    Q_OBJECT

    LocalServers m_servers;
    ScriptedDialogs m_dialogs;

    bool serveBytes(const QString& address, const QString& hexPieces) {
        return m_servers.startPython(ServerScript,
                                     {address, QStringLiteral("37"), QStringLiteral("hex-pieces"), hexPieces}) &&
               waitListening(address, 37);
    }

    // Runs one query to completion and returns its time text.
    QString query(const QString& entry, QuietRunContext& context, const Clock& clock = systemClock(),
                  QByteArray* reply = nullptr, QStringList* texts = nullptr) {
        ProjectWinsock connection(context);
        TimeQuery time(connection, clock);
        if (texts)
            connect(&time, &TimeQuery::timeTextChanged, this, [texts](const QString& t) { texts->append(t); });
        QCoro::connect(time.start(entry), this, [] {});
        [&] {
            QTRY_COMPARE_WITH_TIMEOUT(context.dones, 1, 10000);
        }();
        if (reply)
            *reply = time.timeReply();
        return time.timeText();
    }

private slots:
    void initTestCase() {
        if (!g_skip.isEmpty())
            QSKIP(qPrintable(g_skip));
        setDialogs(&m_dialogs);
        QVERIFY(m_servers.startInetd({QStringLiteral("127.0.0.1:time stream tcp nowait root internal")}));
        QVERIFY(waitListening(QStringLiteral("127.0.0.1"), 37));
        QVERIFY(serveBytes(QStringLiteral("127.0.0.2"), QStringLiteral("bc17|c208")));
        QVERIFY(serveBytes(QStringLiteral("127.0.0.3"), QStringLiteral("bc17c2")));
        QVERIFY(serveBytes(QStringLiteral("127.0.0.4"), QStringLiteral("bc17c20800")));
        QVERIFY(serveBytes(QStringLiteral("127.0.0.5"), QStringLiteral("20000020")));
    }
    void cleanupTestCase() { setDialogs(nullptr); }
    void init() { m_dialogs.shown.clear(); }

    // inetd's own time service agrees with this machine's clock.
    void realTimeService() {
        QuietRunContext context;
        context.waitForReal = false;
        QByteArray reply;
        const QString text = query(QStringLiteral("(Here) 127.0.0.1"), context, systemClock(), &reply);
        QCOMPARE(reply.size(), 4);
        const std::optional<QDateTime> served = TimeFromReply(reply, 0);
        QVERIFY(served.has_value());
        const qint64 off = served->secsTo(QDateTime::currentDateTimeUtc());
        QVERIFY2(qAbs(off) <= 2, qPrintable(QString::number(off)));
        QCOMPARE(text, GeneralDateText(*served));
        QCOMPARE(context.statuses, (QStringList{"Querying Time Server...", "Time Query Complete", "Complete"}));
        QCOMPARE(m_dialogs.count(QStringLiteral("message")), 0);
    }

    // A reply in two pieces is joined before it is read; half the time the connection stood is added.
    void replyInTwoPieces_data() {
        QTest::addColumn<qint64>("stoodMs");
        QTest::addColumn<QString>("text");
        QTest::newRow("no delay") << qint64(0) << "1 Jan 2000 00:00:08";
        QTest::newRow("1 s each way rounds to even") << qint64(1000) << "1 Jan 2000 00:00:08";
        QTest::newRow("1.5 s each way") << qint64(3000) << "1 Jan 2000 00:00:10";
        QTest::newRow("1.2 s each way") << qint64(2400) << "1 Jan 2000 00:00:09";
    }
    void replyInTwoPieces() {
        QFETCH(qint64, stoodMs);
        QFETCH(QString, text);
        SteppingClock clock;
        clock.stepMs = stoodMs;
        QuietRunContext context;
        context.waitForReal = false;
        QStringList texts;
        QCOMPARE(query(QStringLiteral("127.0.0.2"), context, clock, nullptr, &texts), text);
        QCOMPARE(texts, (QStringList{QString(), text})); // emptied at the start, filled at the end
    }

    // Bytes of a blank at either end are part of a valid reply.
    void blankBytesAreData() {
        QuietRunContext context;
        context.waitForReal = false;
        const QString text = query(QStringLiteral("127.0.0.5"), context);
        QCOMPARE(text, GeneralDateText(QDateTime(QDate(1900, 1, 1), QTime(0, 0), Qt::UTC).addSecs(0x20000020LL)));
        QCOMPARE(m_dialogs.count(QStringLiteral("message")), 0);
    }

    void invalidReplies_data() {
        QTest::addColumn<QString>("server");
        QTest::newRow("3 bytes") << "127.0.0.3";
        QTest::newRow("5 bytes") << "127.0.0.4";
    }
    void invalidReplies() {
        QFETCH(QString, server);
        QuietRunContext context;
        context.waitForReal = false;
        QCOMPARE(query(server, context), QString());
        QCOMPARE(m_dialogs.count(QStringLiteral("message")), 1);
        const ScriptedDialogs::Shown& shown = m_dialogs.shown.first();
        QCOMPARE(shown.title, QStringLiteral("Invalid Response "));
        QCOMPARE(shown.text, QStringLiteral("NTP Server returned an invalid response."));
        QCOMPARE(shown.icon, Dialogs::Icon::Error);
        QCOMPARE(context.statuses.last(), QStringLiteral("Complete"));
    }

    void failure() {
        QuietRunContext context;
        context.waitForReal = false;
        QCOMPARE(query(QStringLiteral("(Nowhere) 127.0.0.9"), context), QString());
        QCOMPARE(context.statuses.last(), QStringLiteral("Time Query Failed: Connection refused."));
        QCOMPARE(m_dialogs.count(QStringLiteral("message")), 0);
    }

    void cancel() {
        QuietRunContext context;
        context.waitForReal = false;
        ProjectWinsock connection(context);
        ConnectionTasks steps;
        connection.setTaskRunner(steps.runner());
        TimeQuery time(connection);
        QSignalSpy stopped(&time, &TimeQuery::stopped);
        bool started = false;
        QCoro::connect(time.start(QStringLiteral("127.0.0.2")), this, [&] { started = true; });
        QTRY_COMPARE(connection.State(), int(QAbstractSocket::ConnectedState));
        bool cancelled = false;
        QCoro::connect(time.cancel(), this, [&] { cancelled = true; });
        QTRY_COMPARE(context.dones, 1);
        // Once the start, the stop and every step of the connection have ended, nothing is left
        // that could end the run a second time.
        QTRY_VERIFY(started && cancelled && steps.running() == 0);
        QCOMPARE(context.dones, 1);
        QCOMPARE(stopped.count(), 1);
        QCOMPARE(context.statuses.last(), QStringLiteral("Time Query Cancelled"));
        QCOMPARE(time.timeText(), QString());
    }
};

int main(int argc, char** argv) {
    g_skip = velttest::enterPrivateNetwork(velttest::lookupFiles());
    QCoreApplication app(argc, argv);
    TestTimeQuery test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_time_query.moc"
