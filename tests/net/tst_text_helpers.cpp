#include "net/text_helpers.h"

#include <QtTest>

using namespace velt;

class TstTextHelpers : public QObject {
    Q_OBJECT
private slots:
    void normalizeAddress_data();
    void normalizeAddress();
    void isDottedQuad_data();
    void isDottedQuad();
    void uniqueWords_data();
    void uniqueWords();
    void cutting_data();
    void cutting();
    void trailingBackslash_data();
    void trailingBackslash();
};

void TstTextHelpers::normalizeAddress_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("leading zeros") << "010.001.000.255"
                                   << "10.1.0.255";
    QTest::newRow("256") << "10.0.0.256"
                         << "";
    QTest::newRow("empty part") << "1..2.3"
                                << "";
    QTest::newRow("colon and slash") << ":10.1.2.3/"
                                     << "10.1.2.3";
    QTest::newRow("host name with digits") << "ns1.a2.b3.c4"
                                           << "1.2.3.4";
    QTest::newRow("host name without digits") << "ns.example.com"
                                              << "";
    QTest::newRow("twelve digits") << "1.2.3.123456789012"
                                   << "";
    QTest::newRow("zeros only") << "000.0.00.0"
                                << "0.0.0.0";
    QTest::newRow("leading zeros then 255") << "0000255.1.1.1"
                                            << "255.1.1.1";
    QTest::newRow("blanks dropped") << " 192.168. 0.1 "
                                    << "192.168.0.1";
    QTest::newRow("three parts") << "1.2.3"
                                 << "";
    QTest::newRow("five parts") << "1.2.3.4.5"
                                << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TstTextHelpers::normalizeAddress() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(NormalizeAddress(text), expected);
}

void TstTextHelpers::isDottedQuad_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");
    QTest::newRow("plain") << "192.168.0.1" << true;
    QTest::newRow("three parts") << "192.168.0" << false;
    QTest::newRow("five parts") << "1.2.3.4.5" << false;
    QTest::newRow("letter") << "1.2.x.4" << false;
    QTest::newRow("256") << "1.2.3.256" << false;
    QTest::newRow("255 and 0") << "255.0.0.0" << true;
    QTest::newRow("blanks around parts") << " 10 . 0 .0. 1 " << true;
    QTest::newRow("empty part") << "1..3.4" << false;
    QTest::newRow("negative") << "1.2.3.-1" << false;
}

void TstTextHelpers::isDottedQuad() {
    QFETCH(QString, text);
    QFETCH(bool, expected);
    QCOMPARE(IsDottedQuad(text), expected);
}

void TstTextHelpers::uniqueWords_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("repeat") << "a b a"
                            << "a b";
    QTest::newRow("substring of earlier") << "10.0.0.10 10.0.0.1"
                                          << "10.0.0.10";
    QTest::newRow("longer after shorter") << "10.0.0.1 10.0.0.10"
                                          << "10.0.0.1 10.0.0.10";
    QTest::newRow("blanks vanish") << "  a  b   c  "
                                   << "a b c";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("comma list stays one") << "1.1.1.1,2.2.2.2 3.3.3.3"
                                          << "1.1.1.1,2.2.2.2 3.3.3.3";
}

void TstTextHelpers::uniqueWords() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(UniqueWords(text), expected);
}

void TstTextHelpers::cutting_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("sep");
    QTest::addColumn<QString>("afterFirst");
    QTest::addColumn<QString>("beforeLast");
    QTest::addColumn<QString>("afterLast");
    QTest::newRow("colons") << "key:value:x"
                            << ":"
                            << "value:x"
                            << "key:value"
                            << "x";
    QTest::newRow("address") << "10.0.0.5"
                             << "."
                             << "0.0.5"
                             << "10.0.0"
                             << "5";
    QTest::newRow("absent") << "abc"
                            << ":"
                            << ""
                            << ""
                            << "";
    QTest::newRow("two-character separator") << "a::b"
                                             << "::"
                                             << ""
                                             << ""
                                             << "";
    QTest::newRow("empty separator") << "a:b"
                                     << ""
                                     << ""
                                     << ""
                                     << "";
    QTest::newRow("separator at ends") << ":a:"
                                       << ":"
                                       << "a:"
                                       << ":a"
                                       << "";
}

void TstTextHelpers::cutting() {
    QFETCH(QString, text);
    QFETCH(QString, sep);
    QFETCH(QString, afterFirst);
    QFETCH(QString, beforeLast);
    QFETCH(QString, afterLast);
    QCOMPARE(TextAfterFirst(text, sep), afterFirst);
    QCOMPARE(TextBeforeLast(text, sep), beforeLast);
    QCOMPARE(TextAfterLast(text, sep), afterLast);
}

void TstTextHelpers::trailingBackslash_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << ""
                           << "\\";
    QTest::newRow("without") << "C:\\dir"
                             << "C:\\dir\\";
    QTest::newRow("with") << "C:\\dir\\"
                          << "C:\\dir\\";
}

void TstTextHelpers::trailingBackslash() {
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(WithTrailingBackslash(path), expected);
}

QTEST_GUILESS_MAIN(TstTextHelpers)
#include "tst_text_helpers.moc"
