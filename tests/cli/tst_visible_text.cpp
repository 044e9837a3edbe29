#include "cli/visible_text.h"

#include <QTest>

using velt::visible_text::Layout;

// Control characters from a server are written as text; everything a terminal shows as a
// character passes unchanged.
class TestVisibleText : public QObject {
    Q_OBJECT

private slots:
    void shown_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("expected");
        const int none = int(Layout::None);
        const int breaks = int(Layout::TabsAndBreaks);
        QTest::newRow("plain") << "abc äöü €" << none << "abc äöü €";
        QTest::newRow("retitle") << "\x1b]0;owned\x07" << none << "\\x1b]0;owned\\x07";
        QTest::newRow("csi 8-bit") << QString(QChar(0x9B)) + "2J" << none << "\\x9b2J";
        QTest::newRow("del and nul") << QString::fromLatin1("a\x7f"
                                                            "b\0c",
                                                            5)
                                     << none << "a\\x7fb\\x00c";
        QTest::newRow("last c1 and first after")
            << QString(QChar(0x9F)) + QChar(0xA0) << none << "\\x9f" + QString(QChar(0xA0));
        QTest::newRow("breaks shown without layout") << "a\tb\r\nc" << none << "a\\x09b\\x0d\\x0ac";
        QTest::newRow("breaks kept") << "a\tb\r\nc\nd" << breaks << "a\tb\r\nc\nd";
        QTest::newRow("lone cr overwrites") << "visible\rhidden" << breaks << "visible\\x0dhidden";
        QTest::newRow("cr at end") << "x\r" << breaks << "x\\x0d";
        QTest::newRow("escape in layout") << "a\x1b[2Ab\n" << breaks << "a\\x1b[2Ab\n";
    }
    void shown() {
        QFETCH(QString, text);
        QFETCH(int, layout);
        QFETCH(QString, expected);
        QCOMPARE(velt::visible_text::shown(text, Layout(layout)), expected);
    }

    void jsonString_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("empty") << "" << QByteArray("\"\"");
        QTest::newRow("quotes and backslash") << "a\"b\\c" << QByteArray("\"a\\\"b\\\\c\"");
        QTest::newRow("usual controls") << "\n\r\t\b\f" << QByteArray("\"\\n\\r\\t\\b\\f\"");
        QTest::newRow("escape and bell") << "\x1b]0;x\x07" << QByteArray("\"\\u001b]0;x\\u0007\"");
        QTest::newRow("del and c1") << QString::fromLatin1("\x7f\x9b\x85") << QByteArray("\"\\u007f\\u009b\\u0085\"");
        QTest::newRow("utf-8 kept") << "€ ä" << QByteArray("\"\xe2\x82\xac \xc3\xa4\"");
    }
    void jsonString() {
        QFETCH(QString, text);
        QFETCH(QByteArray, expected);
        QCOMPARE(velt::visible_text::jsonString(text), expected);
    }
};

QTEST_APPLESS_MAIN(TestVisibleText)
#include "tst_visible_text.moc"
