// The finger tool's run against the real fingerd under inetd and small local servers.
#include "core/quiet_run_context.h"
#include "local_servers.h"
#include "private_network.h"
#include "query/finger_client.h"
#include "query_server_script.h"

#include <QCoroTask>
#include <QSignalSpy>
#include <QTest>

using namespace velt;
using namespace query_test;

namespace {

QString g_skip;

const QString LongAnswer = QString(1000, QLatin1Char('a')) + QStringLiteral("\r\nend of answer\r\n");

} // namespace

class TestFingerLookup : public QObject {
    Q_OBJECT

    LocalServers m_servers;
    QTemporaryDir m_dir;

    bool serve(const QString& address, const QString& mode, const QString& arg = {}, const QString& log = {}) {
        return m_servers.startPython(ServerScript, {address, QStringLiteral("79"), mode, arg, log}) &&
               waitListening(address, 79);
    }

    QString run(const QString& address, QuietRunContext& context, FingerLimits limits = {}) {
        FingerClient finger(context);
        finger.setLimits(limits);
        QCoro::connect(finger.run(address), this, [] {});
        [&] {
            QTRY_COMPARE_WITH_TIMEOUT(context.dones, 1, 20000);
        }();
        return finger.text();
    }

private slots:
    void initTestCase() {
        if (!g_skip.isEmpty())
            QSKIP(qPrintable(g_skip));
        QVERIFY(m_servers.startInetd(
            {QStringLiteral("127.0.0.1:finger stream tcp nowait nobody /usr/sbin/in.fingerd in.fingerd")}));
        QVERIFY(waitListening(QStringLiteral("127.0.0.1"), 79));
        QVERIFY(serve(QStringLiteral("127.0.0.3"), QStringLiteral("close")));
        QVERIFY(serve(QStringLiteral("127.0.0.4"), QStringLiteral("request-then-pieces"),
                      QString(LongAnswer).replace(QStringLiteral("\r\n"), QStringLiteral("\\r\\n")),
                      m_dir.filePath(QStringLiteral("request.log"))));
        QVERIFY(serve(QStringLiteral("127.0.0.5"), QStringLiteral("request-then-hold")));
        QVERIFY(serve(QStringLiteral("127.0.0.7"), QStringLiteral("request-then-flood"), QStringLiteral("1")));
        QCOMPARE(QProcess::execute(QStringLiteral("nft"),
                                   {QStringLiteral("add table ip fingertest; add chain ip fingertest in { type filter "
                                                   "hook input priority 0; }; add rule ip fingertest in ip daddr "
                                                   "127.0.0.6 tcp dport 79 drop")}),
                 0);
    }

    // The real fingerd answers about root; the "Looking Up" line comes first and the end line last.
    void realFingerd() {
        QuietRunContext context;
        FingerClient finger(context);
        QString shownBeforeLookup;
        connect(&finger, &FingerClient::lookingUp, this, [&] { shownBeforeLookup = finger.text(); });
        QCoro::connect(finger.run(QStringLiteral("  root @ fingerhost.test ")), this, [] {});
        QVERIFY(finger.running());
        QTRY_COMPARE_WITH_TIMEOUT(context.dones, 1, 20000);
        QVERIFY(!finger.running());
        QCOMPARE(shownBeforeLookup, QStringLiteral("Looking Up root On fingerhost.test\r\n\r\n"));
        const QString text = finger.text();
        QVERIFY2(text.startsWith(shownBeforeLookup + QStringLiteral("Login: root")), qPrintable(text));
        QVERIFY(text.endsWith(QStringLiteral("\r\nFinger Operation Complete")));
        // Reads of at most 20 bytes, each followed by an activity step.
        const qsizetype answer = text.size() - shownBeforeLookup.size();
        QVERIFY2(context.ticks >= answer / 20, qPrintable(QString::number(context.ticks)));
    }

    // An answer of more than 20 bytes arrives whole, and the request is the trimmed user and CR LF.
    void longAnswer() {
        QuietRunContext context;
        const QString text = run(QStringLiteral("someone @127.0.0.4"), context);
        QCOMPARE(text, QStringLiteral("Looking Up someone On 127.0.0.4\r\n\r\n") + LongAnswer +
                           QStringLiteral("\r\nFinger Operation Complete"));
        QVERIFY(context.ticks >= LongAnswer.size() / 20);
        QFile log(m_dir.filePath(QStringLiteral("request.log")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QCOMPARE(log.readAll(), QByteArray("someone\r\n"));
    }

    void outcomes_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("text");
        const QString end = QStringLiteral("\r\nFinger Operation Complete");
        QTest::newRow("closes at once") << "x@127.0.0.3"
                                        << "Looking Up x On 127.0.0.3\r\n\r\n" + end;
        QTest::newRow("refused") << "x@127.0.0.9"
                                 << "Looking Up x On 127.0.0.9\r\n\r\nCannot Connect to Finger Server.\r\nConnection "
                                    "refused." +
                                        end;
        QTest::newRow("unknown host") << "x@nosuch.test"
                                      << "Looking Up x On nosuch.test\r\n\r\nUnknown Host: nosuch.test" + end;
        QTest::newRow("two @: the host keeps the second") << "x@a@b"
                                                          << "Looking Up x On a@b\r\n\r\nUnknown Host: a@b" + end;
        QTest::newRow("ends in @: empty host") << "x@"
                                               << "Looking Up x On \r\n\r\nUnknown Host: " + end;
        QTest::newRow("no @") << "root"
                              << "Invalid EMail Address Format\r\nUse Format: user@example.org\r\n";
        QTest::newRow("@ first") << " @127.0.0.1"
                                 << "Invalid EMail Address Format\r\nUse Format: user@example.org\r\n";
        QTest::newRow("empty") << ""
                               << "Invalid EMail Address Format\r\nUse Format: user@example.org\r\n";
    }
    void outcomes() {
        QFETCH(QString, address);
        QFETCH(QString, text);
        QuietRunContext context;
        QCOMPARE(run(address, context), text);
        QCOMPARE(context.dones, 1);
    }

    // A server that neither accepts nor refuses, one that never closes, and one that never stops
    // sending: each ends with a word, within the limits.
    void limits() {
        FingerLimits limits;
        limits.connectTimeoutMs = 500;
        limits.idleTimeoutMs = 1000;
        limits.answerCap = 4000;
        QuietRunContext context;
        QCOMPARE(run(QStringLiteral("x@127.0.0.6"), context, limits),
                 QStringLiteral("Looking Up x On 127.0.0.6\r\n\r\nCannot Connect to Finger Server.\r\nConnection timed "
                                "out.\r\nFinger Operation Complete"));
        context.reset();
        QCOMPARE(run(QStringLiteral("x@127.0.0.5"), context, limits),
                 QStringLiteral("Looking Up x On 127.0.0.5\r\n\r\nfirst line\n\r\n[The Server Sent Nothing For 1 "
                                "Seconds; The Answer Ends Here]\r\nFinger Operation Complete"));
        context.reset();
        const QString flood = run(QStringLiteral("x@127.0.0.7"), context, limits);
        QVERIFY(flood.endsWith(
            QStringLiteral("\r\n[Answer Cut At 4000 Bytes; The Rest Was Not Read]\r\nFinger Operation Complete")));
        QCOMPARE(flood.count(QLatin1Char('x')), 1 + 4000 - 3); // the user's x, and three of the bytes are line ends
    }
};

int main(int argc, char** argv) {
    g_skip = velttest::enterPrivateNetwork(velttest::lookupFiles("127.0.0.1 fingerhost.test\n"));
    QCoreApplication app(argc, argv);
    TestFingerLookup test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_finger_lookup.moc"
