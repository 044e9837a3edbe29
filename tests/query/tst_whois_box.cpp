// The whois answer box under pieces that come faster than the window turns: the pieces of one turn
// of the event loop go into the box together, once, and a query that ends leaves the box whole.
#include "loaded_form.h"
#include "query/whois_query.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>

using namespace velt;

class TestWhoisBox : public QObject {
    Q_OBJECT

private slots:
    void piecesOfOneTurnGoInOnce() {
        LoadedForm f;
        WhoisPage* page = f.whois();
        f.form->SelectPage(5);
        QSignalSpy changes(page->txtWhois->document(), &QTextDocument::contentsChange);
        // Three socket reads' worth within one turn, as the connection hands them to the query.
        page->query().dataArrived("Domain: a.test\r\n");
        page->query().dataArrived("Status: ok\n");
        page->query().dataArrived("Registrar: r\r");
        QCOMPARE(changes.size(), 0);
        QTRY_COMPARE(changes.size(), 1);
        // A CR at a piece's end waits for the next piece: it may be half of a CR LF.
        QCOMPARE(page->txtWhois->toPlainText(), QStringLiteral("Domain: a.test\nStatus: ok\nRegistrar: r"));
        // The next turn's piece makes one more insert; the held-back CR has become one line end.
        page->query().dataArrived("\nEnd\n");
        QTRY_COMPARE(changes.size(), 2);
        QCOMPARE(page->txtWhois->toPlainText(), QStringLiteral("Domain: a.test\nStatus: ok\nRegistrar: r\nEnd\n"));
    }

    void aStopLeavesTheBoxWhole() {
        LoadedForm f;
        WhoisPage* page = f.whois();
        f.form->SelectPage(5);
        page->query().dataArrived("first\nsecond\n");
        // The server closes within the same turn: what it sent is in the box when the button is idle.
        bool done = false;
        QCoro::connect(page->query().serverClosed(), this, [&] { done = true; });
        QCOMPARE(page->WhoisButton->text(), QStringLiteral("Query &Whois Server"));
        QCOMPARE(page->txtWhois->toPlainText(), QStringLiteral("first\nsecond\n"));
        QTRY_VERIFY(done);
    }
};

QTEST_MAIN(TestWhoisBox)
#include "tst_whois_box.moc"
