#include "about/about_dialog.h"
#include "about/update_check.h"
#include "scripted_dialogs.h"
#include "settings/settings_store.h"
#include "settings/settings_values.h"
#include "widgets/qt_dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

using namespace velt;

namespace {
const QString Download = QStringLiteral("https://download.example/velt/");
const QString OutOfDateText = QStringLiteral(
    "Velt Network Tools V4.2.001 Is The Current Version (Released: 02/25/2002)\r\n\r\nThis Version Is OUT "
    "OF DATE!\r\n\r\nVisit https://download.example/velt/ To Update This Application!\r\n\r\nThe URL Has "
    "Been Copied To The Windows Clipboard For Your Convenience.");
} // namespace

class TestUpdateCheck : public QObject {
    Q_OBJECT

    QProcess m_server;
    QString m_base;
    QTemporaryDir m_dir;
    std::unique_ptr<SettingsStore> m_store;
    ScriptedDialogs m_dialogs;

    QString fetch(const QString& path, int timeoutMs = 5000) {
        QNetworkAccessManager network;
        QString text;
        bool done = false;
        QCoro::connect(FetchUrlText(network, m_base + path, timeoutMs), this, [&](QString page) {
            text = page;
            done = true;
        });
        if (!QTest::qWaitFor([&] { return done; }, timeoutMs + 5000))
            return QStringLiteral("(still waiting)");
        return text;
    }

    // The whole check as the About window's button runs it, with the version page at `path`.
    void runCheck(const QString& path, int timeoutMs = 5000) {
        SaveSettingValue(VersionPageUrlKey, m_base + path);
        bool done = false;
        QCoro::connect(AboutDialog::checkForUpdates(timeoutMs), this, [&] { done = true; });
        QVERIFY(QTest::qWaitFor([&] { return done; }, timeoutMs + 5000));
    }

private slots:
    void initTestCase() {
        m_server.start(QStringLiteral("python3"), {QStringLiteral(VELT_SOURCE_DIR "/version_server.py"), "300"});
        QVERIFY(m_server.waitForReadyRead(10000));
        const int port = m_server.readLine().trimmed().toInt();
        QVERIFY(port > 0);
        m_base = QStringLiteral("http://127.0.0.1:%1").arg(port);
        m_store = std::make_unique<SettingsStore>(m_dir.filePath(QStringLiteral("s.ini")));
        setSettingsStore(m_store.get());
        setDialogs(&m_dialogs);
        SaveSettingValue(DownloadPageUrlKey, Download);
    }
    void cleanupTestCase() {
        setDialogs(nullptr);
        setSettingsStore(nullptr);
        m_server.kill();
        m_server.waitForFinished();
    }
    void init() { m_dialogs = {}; }

    void verdicts_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("running");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        using K = UpdateVerdict::Kind;
        QTest::newRow("key in capitals, current")
            << "x#VELTNT|4.2.001|02/25/2002#more"
            << "4.2.001" << int(K::UpToDate)
            << "Velt Network Tools V4.2.001 Is The Current Version.  You Are Up To Date.";
        QTest::newRow("revision 0 is out of date") << "VELTNT|4.2.001|02/25/2002#"
                                                   << "4.2.000" << int(K::OutOfDate) << OutOfDateText;
        QTest::newRow("newer running version still differs") << "VeltNT|4.2.001|02/25/2002"
                                                             << "4.3.000" << int(K::OutOfDate) << OutOfDateText;
        QTest::newRow("fewer than three fields")
            << "veltnt|4.2.002"
            << "4.2.001" << int(K::OutOfDate)
            << QString(OutOfDateText).replace("4.2.001", "4.2.002").replace("02/25/2002", "");
        QTest::newRow("no key") << "nothing here#"
                                << "4.2.001" << int(K::NoRecord) << "";
        QTest::newRow("blank page")
            << " \r\n "
            << "4.2.001" << int(K::NoInformation)
            << "Could Not Retrieve Version Information.\r\n\r\nPlease Visit https://download.example/velt/ To Check "
               "For Updates";
    }
    void verdicts() {
        QFETCH(QString, page);
        QFETCH(QString, running);
        QFETCH(int, kind);
        QFETCH(QString, message);
        const UpdateVerdict verdict = evaluateVersionPage(page, running, Download);
        QCOMPARE(int(verdict.kind), kind);
        QCOMPARE(verdict.message, message);
    }

    void fetchSaysWhoItIsAndSkipsCaches() {
        QCOMPARE(fetch(QStringLiteral("/agent")), QStringLiteral("VeltNT|Velt Product Checker|no-cache#"));
    }

    void upToDate() {
        runCheck(QStringLiteral("/current"));
        QCOMPARE(m_dialogs.shown.size(), 2);
        QCOMPARE(m_dialogs.shown[0].text,
                 QStringLiteral("Ensure You Are Connected To The Internet...Press OK When Ready"));
        QCOMPARE(m_dialogs.shown[0].icon, Dialogs::Icon::Warning);
        QCOMPARE(m_dialogs.shown[1].text,
                 QStringLiteral("Velt Network Tools V4.2.001 Is The Current Version.  You Are Up To Date."));
        QCOMPARE(m_dialogs.shown[1].icon, Dialogs::Icon::Information);
        QCOMPARE(m_dialogs.shown[1].title, QStringLiteral("Velt Network Tools"));
    }

    void outOfDatePutsTheAddressOnTheClipboard() {
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        runCheck(QStringLiteral("/old"));
        QCOMPARE(m_dialogs.shown.size(), 2);
        QVERIFY(m_dialogs.shown[1].text.startsWith(
            QStringLiteral("Velt Network Tools V4.1.009 Is The Current Version (Released: 01/05/2001)")));
        QCOMPARE(QGuiApplication::clipboard()->text(), Download);
    }

    // The version and date come from a server: the real message box shows their markup as text.
    void serverMarkupIsShownAsText() {
        QtDialogs real;
        setDialogs(&real);
        struct Seen {
            Qt::TextFormat format;
            QString shown;
        };
        QList<Seen> seen;
        QTimer answer; // plays the user: reads each box as drawn, then presses OK
        answer.setInterval(20);
        answer.callOnTimeout(this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            QVERIFY(label);
            // What the label draws: its document when it has one, else its text as such.
            const auto* document = label->findChild<QTextDocument*>();
            seen.append({label->textFormat(), document ? document->toPlainText() : label->text()});
            box->accept();
        });
        answer.start();
        runCheck(QStringLiteral("/markup"));
        answer.stop();
        setDialogs(&m_dialogs);
        QCOMPARE(seen.size(), 2);
        QCOMPARE(seen[1].format, Qt::PlainText);
        QVERIFY2(seen[1].shown.contains(QStringLiteral("V<b>9.9.999</b> Is The Current Version (Released: "
                                                       "<a href=\"http://elsewhere.example/\">today</a>)")),
                 qPrintable(seen[1].shown));
    }

    void pageWithoutTheKeySaysNothing() {
        runCheck(QStringLiteral("/nokey"));
        QCOMPARE(m_dialogs.shown.size(), 1); // only the connection reminder
    }

    void unreachableSite() {
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close(); // nothing listens there now
        const QString saved = m_base;
        m_base = QStringLiteral("http://127.0.0.1:%1").arg(port);
        runCheck(QStringLiteral("/current"));
        m_base = saved;
        QCOMPARE(m_dialogs.shown.size(), 2);
        QVERIFY(m_dialogs.shown[1].text.startsWith(QStringLiteral("Could Not Retrieve Version Information.")));
        QVERIFY(m_dialogs.shown[1].text.contains(Download));
    }

    void notFoundIsNoPage() { QCOMPARE(fetch(QStringLiteral("/missing")), QString()); }

    void silentServerEndsAtTheTimeOut() {
        QElapsedTimer elapsed;
        elapsed.start();
        QCOMPARE(fetch(QStringLiteral("/silent"), 800), QString());
        QVERIFY2(elapsed.elapsed() < 3000, qPrintable(QString::number(elapsed.elapsed())));
    }

    void hugePageIsCapped() {
        QElapsedTimer elapsed;
        elapsed.start();
        const QString page = fetch(QStringLiteral("/huge"), 10000);
        QCOMPARE(page.size(), qsizetype(VersionPageCap));
        QVERIFY2(elapsed.elapsed() < 8000, qPrintable(QString::number(elapsed.elapsed())));
    }
};

QTEST_MAIN(TestUpdateCheck)
#include "tst_update_check.moc"
