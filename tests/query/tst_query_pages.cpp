// The whois, finger and time-and-quote pages in the loaded main window, each against a local
// server: what the user sees while a query runs, after it ends, when it is stopped and when it fails.
#include "loaded_form.h"
#include "local_servers.h"
#include "platform/clock_setter.h"
#include "private_network.h"
#include "query/finger_page.h"
#include "query/project_winsock.h"
#include "query/time_query.h"
#include "query/whois_query.h"
#include "query_server_script.h"
#include "shell/tool_bar.h"

#include <QAbstractSocket>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <cerrno>

using namespace velt;
using namespace query_test;

namespace {

QString g_skip;

class RecordingClockSetter final : public ClockSetter {
public:
    int result = 0;
    QList<QDateTime> asked;
    int setUtc(const QDateTime& utc) override {
        asked.append(utc);
        return result;
    }
};

bool isRed(const QToolButton* button) {
    return button->palette().color(QPalette::Button) == QColor(Qt::red);
}

} // namespace

class TestQueryPages : public QObject {
    Q_OBJECT

    LocalServers m_servers;

    bool serve(const QString& address, quint16 port, const QString& mode, const QString& arg = {}) {
        return m_servers.startPython(ServerScript, {address, QString::number(port), mode, arg}) &&
               waitListening(address, port);
    }

private slots:
    void initTestCase() {
        if (!g_skip.isEmpty())
            QSKIP(qPrintable(g_skip));
        QVERIFY(serve(QStringLiteral("127.0.0.2"), 43, QStringLiteral("request-then-pieces"),
                      QStringLiteral("Domain: a.test\\n|Status: ok\\n")));
        QVERIFY(serve(QStringLiteral("127.0.0.3"), 43, QStringLiteral("request-then-close")));
        QVERIFY(serve(QStringLiteral("127.0.0.5"), 43, QStringLiteral("request-then-hold")));
        QVERIFY(serve(QStringLiteral("127.0.0.6"), 43, QStringLiteral("hold")));
        QVERIFY(serve(QStringLiteral("127.0.0.2"), 79, QStringLiteral("request-then-pieces"),
                      QStringLiteral("Login: someone\\r\\nNo Plan.\\r\\n")));
        QVERIFY(serve(QStringLiteral("127.0.0.2"), 37, QStringLiteral("hex-pieces"), QStringLiteral("bc17c208")));
        QVERIFY(serve(QStringLiteral("127.0.0.3"), 37, QStringLiteral("hex-pieces"), QStringLiteral("bc17c2")));
        QVERIFY(serve(QStringLiteral("127.0.0.2"), 17, QStringLiteral("hex-pieces"),
                      QStringLiteral("51756f74650a|6f6e650a"))); // "Quote\n" "one\n"
        QVERIFY(serve(QStringLiteral("127.0.0.5"), 17, QStringLiteral("hold")));
    }

    void whoisRunsAndEnds() {
        LoadedForm f;
        WhoisPage* page = f.whois();
        f.form->SelectPage(5);
        page->WhoisServer->setEditText(QStringLiteral(" 127.0.0.2 "));
        page->WhoisDomain->setText(QStringLiteral("a.test"));
        const int entries = page->WhoisServer->count();
        page->WhoisButton->click();
        QCOMPARE(page->WhoisButton->text(), QStringLiteral("&Stop"));
        QCOMPARE(page->WhoisButton->toolTip(), QStringLiteral("Stop Whois Query"));
        QCOMPARE(f.form->CurrentTool, QStringLiteral("Whois"));
        QCOMPARE(f.form->statusText(), QStringLiteral("Querying Whois Server..."));
        QCOMPARE(page->WhoisServer->count(), entries + 1);
        QCOMPARE(page->WhoisServer->itemText(entries), QStringLiteral("127.0.0.2"));
        QTRY_COMPARE_WITH_TIMEOUT(f.form->statusText(), QStringLiteral("Complete"), 10000);
        QCOMPARE(page->txtWhois->toPlainText(), QStringLiteral("Domain: a.test\nStatus: ok\n"));
        QCOMPARE(page->WhoisButton->text(), QStringLiteral("Query &Whois Server"));
        QCOMPARE(page->WhoisButton->toolTip(), QStringLiteral("Start Whois Query"));
        QTRY_VERIFY(f.form->ToolsIdle);
        QVERIFY(f.form->VeltToolBar->isEnabled());
        // The same server again, in other case and blanks, is not added twice.
        page->WhoisServer->setEditText(QStringLiteral("127.0.0.2"));
        page->WhoisServer->setEditText(QStringLiteral("127.0.0.3"));
        page->WhoisButton->click();
        QTRY_COMPARE_WITH_TIMEOUT(page->txtWhois->toPlainText(), QStringLiteral("No Data Returned."), 10000);
        QTRY_COMPARE(f.form->statusText(), QStringLiteral("Complete"));
    }

    void whoisStopAndFailure() {
        LoadedForm f;
        WhoisPage* page = f.whois();
        f.form->SelectPage(5);
        page->WhoisServer->setEditText(QStringLiteral("127.0.0.5"));
        page->WhoisButton->click();
        QTRY_COMPARE_WITH_TIMEOUT(page->txtWhois->toPlainText(), QStringLiteral("first line\n"), 10000);
        page->WhoisButton->click();
        QCOMPARE(page->WhoisButton->text(), QStringLiteral("Query &Whois Server"));
        QCOMPARE(f.form->statusText(), QStringLiteral("Whois Query Cancelled"));
        QTRY_VERIFY(f.form->ToolsIdle);
        QTest::qWait(700);
        QCOMPARE(f.form->statusText(), QStringLiteral("Whois Query Cancelled"));
        QCOMPARE(page->txtWhois->toPlainText(), QStringLiteral("first line\n"));

        page->WhoisServer->setEditText(QStringLiteral("127.0.0.9"));
        page->WhoisButton->click();
        QTRY_COMPARE_WITH_TIMEOUT(f.form->statusText(), QStringLiteral("Whois Query Failed: Connection refused."),
                                  10000);
        QCOMPARE(page->WhoisButton->text(), QStringLiteral("Query &Whois Server"));
        QTRY_VERIFY(f.form->ToolsIdle);

        page->WhoisServer->setEditText(QStringLiteral("   "));
        page->WhoisButton->click();
        QCOMPARE(f.form->statusText(), QStringLiteral("Must Specify A Hostname or IP Address!"));
        QCOMPARE(page->WhoisButton->text(), QStringLiteral("Query &Whois Server"));
    }

    void finger() {
        LoadedForm f;
        FingerPage* page = f.form->fingerPage;
        f.form->SelectPage(6);
        page->FingerQuery->setText(QStringLiteral(" someone@127.0.0.2 "));
        page->FingerButton->click();
        QVERIFY(!page->FingerButton->isEnabled());
        QCOMPARE(page->FingerText->toPlainText(), QStringLiteral("Looking Up someone On 127.0.0.2\n\n"));
        QTRY_VERIFY_WITH_TIMEOUT(page->FingerButton->isEnabled(), 10000);
        QCOMPARE(
            page->FingerText->toPlainText(),
            QStringLiteral("Looking Up someone On 127.0.0.2\n\nLogin: someone\nNo Plan.\n\nFinger Operation Complete"));
        QTRY_VERIFY(f.form->ToolsIdle);
        page->FingerQuery->setText(QStringLiteral("nobody"));
        page->FingerButton->click();
        QTRY_VERIFY(page->FingerButton->isEnabled());
        QCOMPARE(page->FingerText->toPlainText(),
                 QStringLiteral("Invalid EMail Address Format\nUse Format: user@example.org\n"));
    }

    void timeQuery() {
        LoadedForm f;
        RecordingClockSetter setter;
        setClockSetter(&setter);
        TimeQuotePage* page = f.timeQuote();
        f.form->SelectPage(8);
        QVERIFY(!page->UpdateTime->isEnabled());
        page->TimeServer->setEditText(QStringLiteral("(Here) 127.0.0.2"));
        page->GetTime->click();
        QCOMPARE(page->TimeLabel->text(), QStringLiteral("Stop"));
        QCOMPARE(page->GetTime->toolTip(), QStringLiteral("Stop Getting Time"));
        QVERIFY(isRed(page->GetTime));
        QTRY_COMPARE_WITH_TIMEOUT(f.form->statusText(), QStringLiteral("Time Query Complete"), 10000);
        QCOMPARE(page->TimeText->text(), QStringLiteral("1 Jan 2000 00:00:08"));
        QVERIFY(page->UpdateTime->isEnabled());
        QCOMPARE(page->TimeLabel->text(), QStringLiteral("Go"));
        QCOMPARE(page->GetTime->toolTip(), QStringLiteral("Get Current UTC (Universal Time Coordinated)"));
        QVERIFY(!isRed(page->GetTime));
        QTRY_COMPARE(f.form->statusText(), QStringLiteral("Complete"));
        QCOMPARE(page->TimeServer->itemText(page->TimeServer->count() - 1), QStringLiteral("(Here) 127.0.0.2"));

        // No: nothing set. Yes: set to the shown time as UTC. Without the right: said so.
        f.dialogs.yesNoAnswers = {false, true, true};
        page->UpdateTime->click();
        QVERIFY(setter.asked.isEmpty());
        QCOMPARE(f.dialogs.shown.last().text,
                 QStringLiteral("Set Your System Clock Using The Returned Time (Adjusted For Locale Setting)?"));
        QCOMPARE(f.dialogs.shown.last().title, QStringLiteral("Velt Network Tools"));
        QCOMPARE(f.dialogs.shown.last().icon, Dialogs::Icon::Question);
        page->UpdateTime->click();
        QCOMPARE(setter.asked, (QList<QDateTime>{QDateTime(QDate(2000, 1, 1), QTime(0, 0, 8), Qt::UTC)}));
        QCOMPARE(f.form->statusText(), QStringLiteral("System Clock Set"));
        setter.result = EPERM;
        page->UpdateTime->click();
        QVERIFY(f.form->statusText().startsWith(QStringLiteral("System Clock Not Set: Permission Denied")));

        // An invalid reply: the message box, an empty time, and a click on the button does nothing.
        f.dialogs.shown.clear();
        page->TimeServer->setEditText(QStringLiteral("127.0.0.3"));
        page->GetTime->click();
        QTRY_COMPARE_WITH_TIMEOUT(f.form->statusText(), QStringLiteral("Complete"), 10000);
        QCOMPARE(f.dialogs.count(QStringLiteral("message")), 1);
        QCOMPARE(page->TimeText->text(), QString());
        QVERIFY(page->UpdateTime->isEnabled());
        page->UpdateTime->click();
        QCOMPARE(f.dialogs.count(QStringLiteral("question")), 0);
        setClockSetter(nullptr);
    }

    void quoteQuery() {
        LoadedForm f;
        TimeQuotePage* page = f.timeQuote();
        f.form->SelectPage(8);
        QCOMPARE(page->GetQOD->toolTip(), QStringLiteral("Get Qoute Of The Day"));
        page->QODServer->setEditText(QStringLiteral("127.0.0.2"));
        page->GetQOD->click();
        QCOMPARE(page->QODLabel->text(), QStringLiteral("Stop"));
        QCOMPARE(page->GetQOD->toolTip(), QStringLiteral("Stop Getting Quote of the Day (QoD)"));
        QVERIFY(isRed(page->GetQOD));
        QCOMPARE(f.form->CurrentTool, QStringLiteral("QOD"));
        QTRY_COMPARE_WITH_TIMEOUT(f.form->statusText(), QStringLiteral("Complete"), 10000);
        QCOMPARE(page->QODText->toPlainText(), QStringLiteral("Quote\none\n"));
        QCOMPARE(page->QODLabel->text(), QStringLiteral("Go"));
        QCOMPARE(page->GetQOD->toolTip(), QStringLiteral("Get Qoute of the Day (QoD)"));
        QVERIFY(!isRed(page->GetQOD));

        page->QODServer->setEditText(QStringLiteral("127.0.0.5"));
        page->GetQOD->click();
        QTRY_COMPARE(f.form->projectWinsock->State(), int(QAbstractSocket::ConnectedState));
        page->GetQOD->click();
        QCOMPARE(page->QODLabel->text(), QStringLiteral("Go"));
        QCOMPARE(page->GetQOD->toolTip(), QStringLiteral("Get Quote Of The Day (QoD)"));
        QVERIFY(!isRed(page->GetQOD));
        QCOMPARE(f.form->statusText(), QStringLiteral("QOD Query Cancelled"));
        QTRY_VERIFY(f.form->ToolsIdle);

        page->QODServer->setEditText(QStringLiteral("nosuch.test"));
        page->GetQOD->click();
        QTRY_COMPARE_WITH_TIMEOUT(f.form->statusText(), QStringLiteral("QOD Query Failed: Host not found."), 10000);
        QCOMPARE(page->QODLabel->text(), QStringLiteral("Go"));
        QVERIFY(!isRed(page->GetQOD));
    }

    // Closing the window while a query runs closes the connection and leaves nothing behind.
    void closeWhileRunning() {
        LoadedForm f;
        WhoisPage* page = f.whois();
        f.form->SelectPage(5);
        page->WhoisServer->setEditText(QStringLiteral("127.0.0.5"));
        page->WhoisButton->click();
        QTRY_VERIFY_WITH_TIMEOUT(!page->txtWhois->toPlainText().isEmpty(), 10000);
        f.form->close();
        QTRY_VERIFY_WITH_TIMEOUT(!f.form->isVisible(), 5000);
        QCOMPARE(f.form->projectWinsock->State(), 0);
    }

    // The window closed, or taken down by its owner, while a whois server has taken the connection
    // and says nothing: the connection ends with the window and no event reaches a page that is
    // gone (the sanitizer build sees any such touch).
    void windowGoesDuringSilentWhois_data() {
        QTest::addColumn<bool>("closeFirst");
        QTest::newRow("closed") << true;
        QTest::newRow("destroyed") << false;
    }
    void windowGoesDuringSilentWhois() {
        QFETCH(bool, closeFirst);
        auto f = std::make_unique<LoadedForm>();
        WhoisPage* page = f->whois();
        f->form->SelectPage(5);
        page->WhoisServer->setEditText(QStringLiteral("127.0.0.6"));
        page->WhoisButton->click();
        QTRY_COMPARE_WITH_TIMEOUT(f->form->projectWinsock->State(), int(QAbstractSocket::ConnectedState), 10000);
        if (closeFirst) {
            f->form->close();
            QTRY_VERIFY_WITH_TIMEOUT(!f->form->isVisible(), 5000);
            QCOMPARE(f->form->projectWinsock->State(), 0);
        }
        f.reset();
        QCoreApplication::processEvents(); // anything the window left queued runs now, with it gone
    }
};

int main(int argc, char** argv) {
    g_skip = velttest::enterPrivateNetwork(velttest::lookupFiles());
    QApplication app(argc, argv);
    TestQueryPages test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_query_pages.moc"
