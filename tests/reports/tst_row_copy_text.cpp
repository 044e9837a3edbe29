// The texts of the row copy: the joined row, the status line and the message with its 500-character cut.
#include "reports/row_copy_text.h"

#include <QTest>

using namespace velt;

class TstRowCopyText : public QObject {
    Q_OBJECT
private slots:
    void rowText_data() {
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QString>("text");
        QTest::newRow("ping row") << QStringList{"10.0.0.1", "32", "15", "255", "Success"}
                                  << "10.0.0.1 : 32 : 15 : 255 : Success";
        QTest::newRow("empty sub-column") << QStringList{"a", "", "c"} << "a :  : c";
        QTest::newRow("empty last sub-column") << QStringList{"a", ""} << "a : ";
        QTest::newRow("main text only") << QStringList{"host"} << "host";
    }
    void rowText() {
        QFETCH(QStringList, columns);
        QFETCH(QString, text);
        QCOMPARE(RowCopyText(columns), text);
    }

    void status() { QCOMPARE(RowCopyStatusText(3), QStringLiteral("Data In Row 3 Copied To Clipboard")); }

    void message_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("cut");
        QTest::newRow("short") << 12 << false;
        QTest::newRow("500") << 500 << false;
        QTest::newRow("501") << 501 << true;
        QTest::newRow("2000") << 2000 << true;
    }
    void message() {
        QFETCH(int, length);
        QFETCH(bool, cut);
        QString text;
        for (int i = 0; i < length; ++i)
            text += QChar('a' + i % 26);
        const QString tail = QStringLiteral("\r\n\r\nThis Data Has Also Been Copied To The Windows Clipboard.");
        const QString expected = cut ? "Data In Row 7 (First 500 Characters)\r\n\r\n" + text.left(500) + tail
                                     : "Data In Row 7\r\n\r\n" + text + tail;
        QCOMPARE(RowCopyMessageText(7, text), expected);
    }
};

QTEST_APPLESS_MAIN(TstRowCopyText)
#include "tst_row_copy_text.moc"
