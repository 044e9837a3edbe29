#include "query/fix_line_ends.h"
#include "query/result_text.h"

#include <QTest>

using namespace velt;

class TestResultText : public QObject {
    Q_OBJECT
private slots:
    void fixLineEnds_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("fixed");
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("no line end") << "abc"
                                     << "abc";
        QTest::newRow("bare LF") << "a\nb\n"
                                 << "a\r\nb\r\n";
        QTest::newRow("LF first") << "\nx"
                                  << "\r\nx";
        QTest::newRow("CR LF stays") << "a\r\nb\r\n"
                                     << "a\r\nb\r\n";
        QTest::newRow("mixed") << "a\r\nb\nc"
                               << "a\r\nb\r\nc";
        QTest::newRow("blank lines") << "\n\n"
                                     << "\r\n\r\n";
        QTest::newRow("lone CR stays") << "a\rb"
                                       << "a\rb";
    }
    void fixLineEnds() {
        QFETCH(QString, text);
        QFETCH(QString, fixed);
        QCOMPARE(FixLineEnds(text), fixed);
        // Run again over the whole box after each arrival, it changes nothing more.
        QCOMPARE(FixLineEnds(FixLineEnds(text)), fixed);
    }

    // Pieces in any cut give the same text as the whole answer at once, and what the box is told
    // to append adds up to that text too.
    void piecesJoin_data() {
        QTest::addColumn<QStringList>("pieces");
        QTest::newRow("LF lines in pieces") << QStringList{"Domain: a\nRegis", "trar: b\n", "\nend"};
        QTest::newRow("CR LF split between pieces") << QStringList{"line one\r", "\nline two\r", "\n"};
        QTest::newRow("CR LF whole") << QStringList{"x\r\ny\r\n"};
        QTest::newRow("one byte at a time") << QStringList{"a", "\r", "\n", "\n", "b"};
        QTest::newRow("trailing CR") << QStringList{"a\r"};
    }
    void piecesJoin() {
        QFETCH(QStringList, pieces);
        ResultText result;
        QString shown;
        for (const QString& piece : pieces)
            shown += result.append(piece);
        shown += result.finish();
        QCOMPARE(result.text(), FixLineEnds(pieces.join(QString())));
        QCOMPARE(shown, result.text());
        QVERIFY(!result.capped());
    }

    // A CR at the end of a piece is held back, so the box never shows a CR and an LF as two breaks.
    void heldCarriageReturn() {
        ResultText result;
        QCOMPARE(result.append(u"one\r"), QStringLiteral("one"));
        QCOMPARE(result.append(u"\ntwo"), QStringLiteral("\r\ntwo"));
        QCOMPARE(result.finish(), QString());
    }

    // Past the cap nothing more is kept, and the end of the text says the answer was cut.
    void capKeepsMemoryBounded() {
        ResultText result(100);
        QString shown;
        for (int i = 0; i < 1000; ++i)
            shown += result.append(QString(30, QLatin1Char('x')));
        QVERIFY(result.capped());
        QCOMPARE(result.text().size(), 100 + result.capNote().size());
        QVERIFY(result.text().endsWith(result.capNote()));
        QVERIFY(result.capNote().contains(QStringLiteral("100")));
        QCOMPARE(shown, result.text());
        result.clear();
        QVERIFY(!result.capped());
        QCOMPARE(result.append(u"again"), QStringLiteral("again"));
    }

    // Every byte value survives as one character (Latin-1), line ends aside.
    void bytesStayCharacters() {
        QByteArray bytes;
        for (int b = 0; b < 256; ++b)
            if (b != '\n' && b != '\r')
                bytes.append(static_cast<char>(b));
        ResultText result;
        result.append(QString::fromLatin1(bytes));
        QCOMPARE(result.text().toLatin1(), bytes);
    }
};

QTEST_GUILESS_MAIN(TestResultText)
#include "tst_result_text.moc"
