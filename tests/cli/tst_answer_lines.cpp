#include "cli/answer_lines.h"

#include <QTest>

using namespace velt;

// A server's answer as the text format's lines: UTF-8 where the bytes are UTF-8, LF lines, tabs at
// the terminal's stops.
class TestAnswerLines : public QObject {
    Q_OBJECT

private slots:
    void split_data() {
        QTest::addColumn<QString>("answer"); // one character per byte, as the query reads it
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("crlf") << "a: 1\r\nb: 2\r\n" << QStringList{"a: 1", "b: 2"};
        QTest::newRow("lf, no end") << "a\nb" << QStringList{"a", "b"};
        QTest::newRow("empty lines kept") << "a\r\n\r\nb\r\n" << QStringList{"a", "", "b"};
        QTest::newRow("tabs") << "ab\tc\t\td\r\n" << QStringList{"ab      c               d"};
        QTest::newRow("utf-8") << QString::fromLatin1("Registrant: M\xc3\xbcller\r\n")
                               << QStringList{QString::fromUtf8("Registrant: M\u00fcller")};
        QTest::newRow("latin-1") << QString::fromLatin1("Registrant: M\xfcller\r\n")
                                 << QStringList{QString::fromUtf8("Registrant: M\u00fcller")};
        QTest::newRow("cut utf-8") << QString::fromLatin1("x\xc3") << QStringList{QString::fromUtf8("x\u00c3")};
        // A lone CR stays for ResultPrinter::line to show.
        QTest::newRow("lone cr") << "a\rb\r\n" << QStringList{"a\rb"};
        QTest::newRow("empty") << "" << QStringList{};
    }
    void split() {
        QFETCH(QString, answer);
        QFETCH(QStringList, lines);
        QCOMPARE(answer_lines::split(answer), lines);
    }
};

QTEST_APPLESS_MAIN(TestAnswerLines)
#include "tst_answer_lines.moc"
