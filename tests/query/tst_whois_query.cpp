// The whois client on the shared query connection, against small local whois servers.
#include "core/quiet_run_context.h"
#include "local_servers.h"
#include "private_network.h"
#include "query/connection_tasks.h"
#include "query/fix_line_ends.h"
#include "query/project_winsock.h"
#include "query/query_handler.h"
#include "query/whois_query.h"
#include "query_server_script.h"

#include <QCoroTask>
#include <QSignalSpy>
#include <QTest>

using namespace velt;
using namespace query_test;

namespace {

QString g_skip; // why the private network could not be had

// What the result box shows, built from the engine's signals as a page would.
struct Box {
    QString text;
    explicit Box(WhoisQuery& whois) {
        QObject::connect(&whois, &WhoisQuery::cleared, [this] { text.clear(); });
        QObject::connect(&whois, &WhoisQuery::appended, [this](const QString& piece) { text += piece; });
        QObject::connect(&whois, &WhoisQuery::replaced, [this](const QString& all) { text = all; });
    }
};

// The port scanner's branch, as the port scanner would install it.
class CountingHook final : public QueryHandler {
public:
    int opened = 0;
    int data = 0;
    void connected() override { ++opened; }
    void dataArrived(const QByteArray&) override { ++data; }
};

const QString Answer =
    QStringLiteral("Domain Name: EXAMPLE.TEST\\n|Registrar: Test|  Registrar\\n\\nNotes:\\r\\n|end\\n");

} // namespace

class TestWhoisQuery : public QObject {
    Q_OBJECT

    LocalServers m_servers;
    QTemporaryDir m_dir;
    QString requestLog(const QString& name) const { return m_dir.filePath(name); }
    QByteArray logged(const QString& name) const {
        QFile file(requestLog(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    bool serve(const QString& address, const QString& mode, const QString& arg, const QString& log = {}) {
        return m_servers.startPython(ServerScript, {address, QStringLiteral("43"), mode, arg, log}) &&
               waitListening(address, 43);
    }

private slots:
    void initTestCase() {
        if (!g_skip.isEmpty())
            QSKIP(qPrintable(g_skip));
        QVERIFY(serve(QStringLiteral("127.0.0.2"), QStringLiteral("request-then-pieces"), Answer,
                      requestLog(QStringLiteral("pieces.log"))));
        QVERIFY(serve(QStringLiteral("127.0.0.3"), QStringLiteral("request-then-close"), {},
                      requestLog(QStringLiteral("close.log"))));
        QVERIFY(serve(QStringLiteral("127.0.0.4"), QStringLiteral("request-then-flood"), QStringLiteral("50")));
        QVERIFY(serve(QStringLiteral("127.0.0.5"), QStringLiteral("request-then-hold"), {}));
        // Connections to 127.0.0.6:43 go unanswered: neither accepted nor refused.
        QCOMPARE(QProcess::execute(QStringLiteral("nft"),
                                   {QStringLiteral("add table ip querytest; add chain ip querytest in { type filter "
                                                   "hook input priority 0; }; add rule ip querytest in ip daddr "
                                                   "127.0.0.6 tcp dport 43 drop")}),
                 0);
    }

    // The request goes as typed, the answer arrives piece by piece with its LF line ends shown as
    // CR LF, and the run ends at the server's close with "Complete".
    void answerInPieces_data() {
        QTest::addColumn<QString>("domain");
        QTest::addColumn<QByteArray>("request");
        QTest::newRow("domain") << "example.test" << QByteArray("example.test\r\n");
        QTest::newRow("blanks kept") << " example.test " << QByteArray(" example.test \r\n");
        QTest::newRow("empty domain") << "" << QByteArray("\r\n");
    }
    void answerInPieces() {
        QFETCH(QString, domain);
        QFETCH(QByteArray, request);
        QFile::remove(requestLog(QStringLiteral("pieces.log")));
        QuietRunContext context;
        context.waitForReal = false;
        ProjectWinsock connection(context);
        WhoisQuery whois(connection);
        Box box(whois);
        QSignalSpy appended(&whois, &WhoisQuery::appended);
        QSignalSpy stopped(&whois, &WhoisQuery::stopped);
        QCoro::connect(whois.start(QStringLiteral("127.0.0.2"), domain), this, [] {});
        QVERIFY(whois.running());
        QCOMPARE(connection.currentTool(), QStringLiteral("Whois"));
        QTRY_COMPARE_WITH_TIMEOUT(context.dones, 1, 10000);
        QCOMPARE(stopped.count(), 1);
        QCOMPARE(stopped.first().first().value<QueryEnd>(), QueryEnd::ServerClosed);
        QVERIFY(!whois.running());
        const QString expected =
            FixLineEnds(QStringLiteral("Domain Name: EXAMPLE.TEST\nRegistrar: Test  Registrar\n\nNotes:\r\nend\n"));
        QCOMPARE(whois.text(), expected);
        QCOMPARE(box.text, expected);
        QVERIFY2(appended.count() >= 3, "the answer is shown as its pieces arrive");
        QCOMPARE(logged(QStringLiteral("pieces.log")), request);
        QCOMPARE(context.statuses, (QStringList{"Querying Whois Server...", "Complete"}));
        QCOMPARE(connection.State(), 0);
    }

    void pauseOnlyAtTheWindowsPace_data() {
        QTest::addColumn<bool>("paced");
        QTest::addColumn<QList<double>>("waits");
        // The window leaves "Querying Whois Server..." up for half a second before connecting, and
        // waits as long after the server's close before "Complete"; the command line does neither.
        QTest::newRow("the window's pace") << true << QList<double>{0.5, 0.5};
        QTest::newRow("no pace") << false << QList<double>{0.0, 0.0};
    }
    void pauseOnlyAtTheWindowsPace() {
        QFETCH(bool, paced);
        QFETCH(QList<double>, waits);
        // Records every wait asked and only yields, so the test takes no time either way.
        struct RecordingContext : QuietRunContext {
            bool pace = false;
            QList<double> asked;
            bool paced() const override { return pace; }
            QCoro::Task<> waitSeconds(double seconds) override {
                asked.append(seconds);
                co_await QuietRunContext::waitSeconds(0.0);
            }
        } context;
        context.pace = paced;
        ProjectWinsock connection(context);
        WhoisQuery whois(connection);
        QCoro::connect(whois.start(QStringLiteral("127.0.0.2"), QStringLiteral("example.test")), this, [] {});
        QTRY_COMPARE_WITH_TIMEOUT(context.dones, 1, 10000);
        QCOMPARE(context.asked, waits);
        QCOMPARE(context.statuses, (QStringList{"Querying Whois Server...", "Complete"}));
    }

    void noAnswer() {
        QuietRunContext context;
        context.waitForReal = false;
        ProjectWinsock connection(context);
        WhoisQuery whois(connection);
        Box box(whois);
        QCoro::connect(whois.start(QStringLiteral("127.0.0.3"), QStringLiteral("example.test")), this, [] {});
        QTRY_COMPARE_WITH_TIMEOUT(context.dones, 1, 10000);
        QCOMPARE(box.text, QStringLiteral("No Data Returned."));
        QCOMPARE(context.statuses.last(), QStringLiteral("Complete"));
    }

    // Fifty megabytes: the box keeps its cap and says so, the rest is read and dropped, and the
    // query still ends at the server's close.
    void floodIsCapped() {
        QuietRunContext context;
        context.waitForReal = false;
        ProjectWinsock connection(context);
        WhoisQuery whois(connection);
        Box box(whois);
        QCoro::connect(whois.start(QStringLiteral("127.0.0.4"), QStringLiteral("example.test")), this, [] {});
        QTRY_COMPARE_WITH_TIMEOUT(context.dones, 1, 30000);
        QVERIFY(whois.result().capped());
        QVERIFY(whois.text().endsWith(whois.result().capNote()));
        QCOMPARE(whois.text().size(), ResultText::DefaultCap + whois.result().capNote().size());
        QCOMPARE(box.text, whois.text());
        QCOMPARE(context.statuses.last(), QStringLiteral("Complete"));
    }

    // A stop in the middle keeps what arrived, says so, ends the run once and never says "Complete".
    void cancelMidQuery() {
        QuietRunContext context;
        context.waitForReal = false;
        ProjectWinsock connection(context);
        ConnectionTasks steps;
        connection.setTaskRunner(steps.runner());
        WhoisQuery whois(connection);
        Box box(whois);
        bool started = false;
        QCoro::connect(whois.start(QStringLiteral("127.0.0.5"), QStringLiteral("example.test")), this,
                       [&] { started = true; });
        QTRY_VERIFY_WITH_TIMEOUT(!box.text.isEmpty(), 10000);
        QVERIFY(whois.running());
        QSignalSpy stopped(&whois, &WhoisQuery::stopped);
        bool cancelled = false;
        QCoro::connect(whois.cancel(), this, [&] { cancelled = true; });
        QTRY_COMPARE(context.dones, 1);
        QCOMPARE(stopped.count(), 1);
        QCOMPARE(stopped.first().first().value<QueryEnd>(), QueryEnd::Cancelled);
        QCOMPARE(connection.State(), 0);
        // Once the start, the stop and every step of the connection have ended, nothing is left
        // that could end the run a second time.
        QTRY_VERIFY(started && cancelled && steps.running() == 0);
        QCOMPARE(context.dones, 1);
        QCOMPARE(context.statuses.last(), QStringLiteral("Whois Query Cancelled"));
        QVERIFY(!context.statuses.contains(QStringLiteral("Complete")));
        QCOMPARE(box.text, QStringLiteral("first line\r\n"));
    }

    // A stop during the half-second wait before connecting means no connection at all.
    void cancelBeforeConnecting() {
        QuietRunContext context;
        ProjectWinsock connection(context);
        WhoisQuery whois(connection);
        bool started = false;
        QCoro::connect(whois.start(QStringLiteral("127.0.0.2"), QStringLiteral("x")), this, [&] { started = true; });
        QCoro::connect(whois.cancel(), this, [] {});
        // The start ends after its half-second wait; had it connected, it would have done so by then.
        QTRY_VERIFY(started);
        QCOMPARE(connection.State(), 0);
        QCOMPARE(context.dones, 1);
        QCOMPARE(context.statuses.last(), QStringLiteral("Whois Query Cancelled"));
    }

    // A connection that cannot be made ends the run with the reason, the button back to idle.
    void failures_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("status");
        QTest::newRow("refused") << "127.0.0.9"
                                 << "Whois Query Failed: Connection refused.";
        QTest::newRow("unknown host") << "nosuch.test"
                                      << "Whois Query Failed: Host not found.";
        QTest::newRow("no answer to connect") << "127.0.0.6"
                                              << "Whois Query Failed: Connection timed out.";
        QTest::newRow("empty server") << ""
                                      << "Whois Query Failed: Host not found.";
    }
    void failures() {
        QFETCH(QString, server);
        QFETCH(QString, status);
        QuietRunContext context;
        context.waitForReal = false;
        ProjectWinsock connection(context);
        connection.setConnectTimeout(600);
        WhoisQuery whois(connection);
        QSignalSpy stopped(&whois, &WhoisQuery::stopped);
        QCoro::connect(whois.start(server, QStringLiteral("example.test")), this, [] {});
        QTRY_COMPARE_WITH_TIMEOUT(context.dones, 1, 10000);
        QCOMPARE(stopped.count(), 1);
        QCOMPARE(stopped.first().first().value<QueryEnd>(), QueryEnd::Failed);
        QVERIFY(!whois.running());
        QCOMPARE(context.statuses.last(), status);
        QCOMPARE(connection.State(), 0);
    }

    // The events follow `CurrentTool`: in the port scanner's mode the connected event counts an
    // open port, data is dropped, and the close gets the common finish only.
    void portScannerBranch() {
        QuietRunContext context;
        context.waitForReal = false;
        ProjectWinsock connection(context);
        WhoisQuery whois(connection);
        CountingHook hook;
        connection.setPortScanHook(&hook);
        QString tool = QStringLiteral("Port Scanner");
        connection.bindCurrentTool([&] { return tool; }, [&](const QString& t) { tool = t; });
        QSignalSpy finished(&connection, &ProjectWinsock::finished);
        connection.Connect(QStringLiteral("127.0.0.3"), 43);
        QTRY_COMPARE(hook.opened, 1);
        // The close-at-once server waits for a request line that never comes in this mode.
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
        QCOMPARE(hook.data, 0);
        QCOMPARE(context.dones, 1);
        QCOMPARE(context.statuses, QStringList{"Complete"});
        QVERIFY(whois.text().isEmpty());
    }
};

int main(int argc, char** argv) {
    g_skip = velttest::enterPrivateNetwork(velttest::lookupFiles("127.0.0.2 whois.test\n"));
    QCoreApplication app(argc, argv);
    TestWhoisQuery test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_whois_query.moc"
