// The row copy on the window's result lists: the first selected row from the start position, the
// clipboard, the status line and the message; nothing while a tool runs, before the first run has
// ended, or without a selected row.
#include "loaded_form.h"
#include "reports/clipboard.h"
#include "reports/row_copy.h"

#include <QTest>
#include <QTreeWidget>

using namespace velt;

namespace {

struct RecordingClipboard : Clipboard {
    QStringList texts;
    void setText(const QString& text) override { texts.append(text); }
};

} // namespace

class TstRowCopy : public QObject {
    Q_OBJECT
    RecordingClipboard m_clipboard;

    static QTreeWidget* fill(LoadedForm& f, const char* name, const QList<QStringList>& rows) {
        // The page's columns come with its selection.
        f.form->SelectPage(QByteArray(name) == "PINGLV" ? 4 : 3);
        auto* list = f.form->findChild<QTreeWidget*>(QLatin1String(name));
        list->clear();
        for (const QStringList& row : rows)
            new QTreeWidgetItem(list, row);
        return list;
    }
    static void doubleClick(QTreeWidget* list, QTreeWidgetItem* item) {
        list->setCurrentItem(item);
        emit list->itemDoubleClicked(item, 0);
    }

private slots:
    void init() {
        setClipboard(&m_clipboard);
        m_clipboard.texts.clear();
    }
    void cleanup() { setClipboard(nullptr); }

    void everyResultListCopies_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("page");
        QTest::newRow("IPSCANLV") << "IPSCANLV" << 2;
        QTest::newRow("TRLV") << "TRLV" << 3;
        QTest::newRow("PINGLV") << "PINGLV" << 4;
        QTest::newRow("PORTSCANLV") << "PORTSCANLV" << 7;
        QTest::newRow("LILV") << "LILV" << 9;
        QTest::newRow("DNSLV") << "DNSLV" << 1;
    }
    void everyResultListCopies() {
        QFETCH(QString, list);
        QFETCH(int, page);
        LoadedForm f;
        f.form->SelectPage(page); // the page's columns come with it
        f.form->ToolsIdle = true; // as after a first run
        auto* lv = f.form->findChild<QTreeWidget*>(list);
        QVERIFY(lv);
        lv->clear();
        QStringList row;
        for (int c = 0; c < lv->columnCount(); ++c)
            row << QStringLiteral("c%1").arg(c);
        auto* item = new QTreeWidgetItem(lv, row);
        doubleClick(lv, item);
        QCOMPARE(m_clipboard.texts, QStringList{row.join(" : ")});
        QCOMPARE(f.form->statusText(), QStringLiteral("Data In Row 1 Copied To Clipboard"));
    }

    void thirdPingRow() {
        LoadedForm f;
        f.form->ToolsIdle = true;
        QTreeWidget* lv = fill(f, "PINGLV",
                               {{"10.0.0.3", "32", "1", "255", "Success"},
                                {"10.0.0.2", "32", "1", "255", "Success"},
                                {"10.0.0.1", "32", "15", "255", "Success"}});
        QCOMPARE(lv->columnCount(), 5);
        doubleClick(lv, lv->topLevelItem(2));
        QCOMPARE(m_clipboard.texts, QStringList{"10.0.0.1 : 32 : 15 : 255 : Success"});
        QCOMPARE(f.form->statusText(), QStringLiteral("Data In Row 3 Copied To Clipboard"));
        QCOMPARE(f.dialogs.shown.size(), 1);
        QCOMPARE(f.dialogs.shown[0].title, QStringLiteral("Velt Network Tools"));
        QCOMPARE(f.dialogs.shown[0].icon, Dialogs::Icon::Information);
        QCOMPARE(f.dialogs.shown[0].text,
                 QStringLiteral("Data In Row 3\r\n\r\n10.0.0.1 : 32 : 15 : 255 : Success\r\n\r\n"
                                "This Data Has Also Been Copied To The Windows Clipboard."));
        // A start position past the selected row finds nothing.
        QCOMPARE(RowCopy(lv, 4, rowCopyServices(*f.form)), 0);
        QCOMPARE(RowCopy(lv, 3, rowCopyServices(*f.form)), 3);
    }

    void emptySubColumn() {
        LoadedForm f;
        f.form->ToolsIdle = true;
        QTreeWidget* lv = fill(f, "PINGLV", {{"10.0.0.1", "", "15", "", ""}});
        doubleClick(lv, lv->topLevelItem(0));
        QCOMPARE(m_clipboard.texts, QStringList{"10.0.0.1 :  : 15 :  : "});
    }

    void messageCut_data() {
        QTest::addColumn<int>("length");
        QTest::newRow("500") << 500;
        QTest::newRow("501") << 501;
    }
    void messageCut() {
        QFETCH(int, length);
        LoadedForm f;
        f.form->ToolsIdle = true;
        f.form->SelectPage(7);
        auto* lv = f.form->findChild<QTreeWidget*>(QStringLiteral("PORTSCANLV"));
        lv->clear();
        QStringList row{QStringLiteral("80")};
        for (int c = 1; c < lv->columnCount(); ++c)
            row << QString();
        // The response column fills the row up to the wanted length.
        const int fixed = row.join(" : ").size();
        row.last() = QString(length - fixed, QLatin1Char('x'));
        const QString text = row.join(" : ");
        QCOMPARE(text.size(), length);
        doubleClick(lv, new QTreeWidgetItem(lv, row));
        QCOMPARE(m_clipboard.texts, QStringList{text}); // whole, either way
        const QString tail = QStringLiteral("\r\n\r\nThis Data Has Also Been Copied To The Windows Clipboard.");
        QCOMPARE(f.dialogs.shown.last().text,
                 length <= 500 ? "Data In Row 1\r\n\r\n" + text + tail
                               : "Data In Row 1 (First 500 Characters)\r\n\r\n" + text.left(500) + tail);
    }

    void nothingWhileBusyOrUnselected() {
        LoadedForm f;
        QTreeWidget* lv = fill(f, "TRLV", {{"1", "2", "3"}});
        // No tool has ended yet: the idle flag starts lowered.
        QVERIFY(!f.form->ToolsIdle);
        doubleClick(lv, lv->topLevelItem(0));
        QVERIFY(m_clipboard.texts.isEmpty());
        QVERIFY(f.dialogs.shown.isEmpty());
        // A run in progress: lowered again.
        f.form->ToolsIdle = true;
        f.form->ToolsIdle = false;
        doubleClick(lv, lv->topLevelItem(0));
        QVERIFY(m_clipboard.texts.isEmpty());
        // Idle, but nothing selected.
        f.form->ToolsIdle = true;
        lv->clearSelection();
        QCOMPARE(RowCopy(lv, 1, rowCopyServices(*f.form)), 0);
        QVERIFY(m_clipboard.texts.isEmpty());
        QVERIFY(f.dialogs.shown.isEmpty());
    }
};

QTEST_MAIN(TstRowCopy)
#include "tst_row_copy.moc"
