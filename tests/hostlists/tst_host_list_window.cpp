#include "dns/dns_page.h"
#include "hostlists/host_list_window.h"
#include "query/timequote_page.h"
#include "query/whois_page.h"
#include "scripted_dialogs.h"
#include "settings/settings_store.h"
#include "shell/main_window.h"
#include "widgets/combo_lists.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

using namespace velt;

namespace {

const QString Title = QStringLiteral("Velt Network Tools - List Maintenance");

void setEntries(QComboBox* box, const QStringList& entries, const QString& text) {
    box->clear();
    box->addItems(entries);
    box->setEditText(text);
}

} // namespace

class TestHostListWindow : public QObject {
    Q_OBJECT

    ScriptedDialogs m_dialogs;
    std::unique_ptr<QWidget> m_main;
    VeltNTOptionsForm::Boxes m_boxes{};
    std::unique_ptr<VeltNTOptionsForm> m_window;

    // The main window's five boxes, as the settings left them.
    void makeBoxes(const std::array<QStringList, 5>& lists) {
        m_main = std::make_unique<QWidget>();
        for (std::size_t r = 0; r < 5; ++r) {
            m_boxes[r] = new QComboBox(m_main.get());
            m_boxes[r]->setEditable(true);
            m_boxes[r]->setInsertPolicy(QComboBox::NoInsert);
            setEntries(m_boxes[r], lists[r], QStringLiteral("typed %1").arg(r));
        }
    }
    VeltNTOptionsForm& open(const std::array<QStringList, 5>& lists) {
        makeBoxes(lists);
        m_window =
            std::make_unique<VeltNTOptionsForm>(QStringLiteral("Velt Network Tools (V4.2.001)"), m_boxes, m_main.get());
        return *m_window;
    }
    static QStringList entries(const QComboBox* box) { return comboEntries(box); }

private slots:
    void init() {
        m_dialogs = {};
        setDialogs(&m_dialogs);
    }
    void cleanup() {
        m_window.reset();
        m_main.reset();
        m_boxes = {};
        setDialogs(nullptr);
    }

    void theWindowShowsFiveRows() {
        VeltNTOptionsForm& w = open({});
        QCOMPARE(w.windowTitle(), QStringLiteral("Velt Network Tools (V4.2.001) - Host List Maintenance"));
        QCOMPARE(w.ListFrame->title(), QStringLiteral("Maintain Host Lists"));
        const QStringList captions{"Hostname/IP Address List", "DNS Server List", "Whois Server List",
                                   "QOD Server List", "Time Server List"};
        const QStringList tips{"Hostname List", "DNS Server List", "Whois Server List", "QOD Server List",
                               "Time Server List"};
        for (int row = 0; row < 5; ++row) {
            const auto r = static_cast<std::size_t>(row);
            const QString index = QStringLiteral("(%1)").arg(row);
            QCOMPARE(w.findChild<QLabel*>("Label1" + index), w.Label1[r]);
            QCOMPARE(w.findChild<QComboBox*>("HostList" + index), w.HostList[r]);
            QCOMPARE(w.findChild<QPushButton*>("AddHost" + index), w.AddHost[r]);
            QCOMPARE(w.findChild<QPushButton*>("DeleteHost" + index), w.DeleteHost[r]);
            QCOMPARE(w.findChild<QPushButton*>("ClearAllHosts" + index), w.ClearAllHosts[r]);
            QCOMPARE(w.Label1[r]->text(), captions[row]);
            QCOMPARE(w.ListCaption(row), captions[row]);
            QCOMPARE(w.HostList[r]->toolTip(), tips[row]);
            QVERIFY(!w.HostList[r]->isEditable());
            QCOMPARE(w.AddHost[r]->text(), QStringLiteral("Add"));
            QCOMPARE(w.AddHost[r]->toolTip(), QStringLiteral("Add a host to the list"));
            QCOMPARE(w.AddHost[r]->palette().color(QPalette::Button), QColor(128, 255, 128));
            QCOMPARE(w.DeleteHost[r]->text(), QStringLiteral("Delete"));
            QCOMPARE(w.DeleteHost[r]->toolTip(), QStringLiteral("Remove selected host from the list"));
            QCOMPARE(w.DeleteHost[r]->palette().color(QPalette::Button), QColor(255, 192, 192));
            QCOMPARE(w.ClearAllHosts[r]->text(), QStringLiteral("Delete All"));
            QCOMPARE(w.ClearAllHosts[r]->toolTip(), QStringLiteral("Delete All Entries From This List"));
            QCOMPARE(w.ClearAllHosts[r]->palette().color(QPalette::Button), QColor(255, 192, 192));
            QCOMPARE(w.HostList[r]->parentWidget(), w.ListFrame);
        }
        QVERIFY(w.ExitButton->text().isEmpty());
        QVERIFY(!w.ExitButton->icon().isNull());
        // Every row lies inside the frame, one below the other, and nothing overlaps the exit button.
        for (std::size_t r = 0; r < 5; ++r) {
            QVERIFY(w.ListFrame->contentsRect().contains(w.ClearAllHosts[r]->geometry()));
            if (r > 0)
                QVERIFY(w.Label1[r]->geometry().top() >= w.HostList[r - 1]->geometry().bottom());
        }
        QVERIFY(!w.ListFrame->geometry().intersects(w.ExitButton->geometry()));
        QVERIFY(w.rect().contains(w.ExitButton->geometry()));
    }

    void theListsAreCopiedIn() {
        VeltNTOptionsForm& w = open({QStringList{"a.example", "b.example"}, QStringList{"192.0.2.53"}, QStringList{},
                                     QStringList{"qod.example"}, QStringList{"(Here) t1", "(There) t2"}});
        QCOMPARE(entries(w.HostList[0]), (QStringList{"a.example", "b.example"}));
        QCOMPARE(w.HostList[0]->currentText(), QStringLiteral("a.example"));
        QCOMPARE(entries(w.HostList[2]), QStringList{});
        QCOMPARE(w.HostList[2]->currentIndex(), -1);
        QCOMPARE(w.HostList[4]->currentText(), QStringLiteral("(Here) t1"));
        for (std::size_t r = 0; r < 5; ++r) {
            const bool filled = r != 2;
            QCOMPARE(w.DeleteHost[r]->isEnabled(), filled);
            QCOMPARE(w.ClearAllHosts[r]->isEnabled(), filled);
            QVERIFY(w.AddHost[r]->isEnabled());
        }
        // Nothing reaches the main window before the window closes.
        w.HostList[0]->clear();
        QCOMPARE(entries(m_boxes[0]), (QStringList{"a.example", "b.example"}));
    }

    void add_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("trimmed, at the top") << "  c.example  " << QStringList{"c.example", "a.example", "b.example"};
        QTest::newRow("a duplicate is added") << "b.example" << QStringList{"b.example", "a.example", "b.example"};
        QTest::newRow("cancel") << "" << QStringList{"a.example", "b.example"};
        QTest::newRow("blanks") << "   " << QStringList{"a.example", "b.example"};
    }
    void add() {
        QFETCH(QString, answer);
        QFETCH(QStringList, expected);
        VeltNTOptionsForm& w = open({QStringList{}, QStringList{}, QStringList{"a.example", "b.example"}});
        w.HostList[2]->setCurrentIndex(1);
        m_dialogs.inputAnswers = {answer};
        QTest::mouseClick(w.AddHost[2], Qt::LeftButton);
        QCOMPARE(m_dialogs.shown.size(), 1);
        QCOMPARE(m_dialogs.shown[0].kind, QStringLiteral("input"));
        QCOMPARE(m_dialogs.shown[0].title, QStringLiteral("Add Host Name"));
        QCOMPARE(m_dialogs.shown[0].text,
                 QStringLiteral("Enter The Hostname or IP Address To Add To: \n\nWhois Server List"));
        QCOMPARE(m_dialogs.inputOffsets[0], QPoint(7, 13));
        QCOMPARE(entries(w.HostList[2]), expected);
        if (expected.size() == 3)
            QCOMPARE(w.HostList[2]->currentIndex(), 0);
    }

    void addingToAnEmptyListEnablesItsButtons() {
        VeltNTOptionsForm& w = open({});
        m_dialogs.inputAnswers = {"host.example"};
        w.addHost(0);
        QCOMPARE(entries(w.HostList[0]), QStringList{"host.example"});
        QVERIFY(w.DeleteHost[0]->isEnabled());
        QVERIFY(w.ClearAllHosts[0]->isEnabled());
        QVERIFY(!w.DeleteHost[1]->isEnabled());
    }

    void deleteAsksFirst_data() {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("yes") << true << QStringList{"a.example", "c.example"};
        QTest::newRow("no") << false << QStringList{"a.example", "b.example", "c.example"};
    }
    void deleteAsksFirst() {
        QFETCH(bool, yes);
        QFETCH(QStringList, expected);
        VeltNTOptionsForm& w = open({QStringList{"a.example", "b.example", "c.example"}});
        w.HostList[0]->setCurrentIndex(1);
        m_dialogs.yesNoAnswers = {yes};
        QTest::mouseClick(w.DeleteHost[0], Qt::LeftButton);
        QCOMPARE(m_dialogs.shown.size(), 1);
        QCOMPARE(m_dialogs.shown[0].kind, QStringLiteral("question"));
        QCOMPARE(m_dialogs.shown[0].title, Title);
        QCOMPARE(m_dialogs.shown[0].icon, Dialogs::Icon::Question);
        QCOMPARE(m_dialogs.shown[0].text, QStringLiteral("Remove \n\nb.example\n\nfrom\n\nHostname/IP Address List?"));
        QCOMPARE(entries(w.HostList[0]), expected);
        if (yes)
            QCOMPARE(w.HostList[0]->currentIndex(), 0);
        QVERIFY(w.DeleteHost[0]->isEnabled());
    }

    void deletingTheLastEntryDisablesTheRow() {
        VeltNTOptionsForm& w = open({QStringList{}, QStringList{"192.0.2.53"}});
        m_dialogs.yesNoAnswers = {true};
        QTest::mouseClick(w.DeleteHost[1], Qt::LeftButton);
        QCOMPARE(w.HostList[1]->count(), 0);
        QVERIFY(!w.DeleteHost[1]->isEnabled());
        QVERIFY(!w.ClearAllHosts[1]->isEnabled());
        QVERIFY(w.AddHost[1]->isEnabled());
    }

    void deleteAllAsksFirst_data() {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<int>("left");
        QTest::newRow("yes") << true << 0;
        QTest::newRow("no") << false << 2;
    }
    void deleteAllAsksFirst() {
        QFETCH(bool, yes);
        QFETCH(int, left);
        VeltNTOptionsForm& w = open({QStringList{}, QStringList{}, QStringList{}, QStringList{"q1", "q2"}});
        m_dialogs.yesNoAnswers = {yes};
        QTest::mouseClick(w.ClearAllHosts[3], Qt::LeftButton);
        QCOMPARE(m_dialogs.shown.size(), 1);
        QCOMPARE(m_dialogs.shown[0].title, Title);
        QCOMPARE(m_dialogs.shown[0].icon, Dialogs::Icon::Question);
        QCOMPARE(m_dialogs.shown[0].text, QStringLiteral("Remove *ALL* host entries from QOD Server List?"));
        QCOMPARE(w.HostList[3]->count(), left);
        QCOMPARE(w.DeleteHost[3]->isEnabled(), left > 0);
        QCOMPARE(w.ClearAllHosts[3]->isEnabled(), left > 0);
    }

    void emptyListsAskNothing() {
        VeltNTOptionsForm& w = open({});
        w.deleteHost(0);
        w.clearAllHosts(0);
        QCOMPARE(m_dialogs.shown.size(), 0);
    }

    void everyClosingWritesTheListsBack_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("exit button") << "exit";
        QTest::newRow("close box") << "close";
        QTest::newRow("escape") << "escape";
    }
    void everyClosingWritesTheListsBack() {
        QFETCH(QString, how);
        VeltNTOptionsForm& w = open({QStringList{"a.example", "b.example"}, QStringList{"192.0.2.53"},
                                     QStringList{"whois.example"}, QStringList{"q1", "q2"}, QStringList{"(X) t"}});
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        m_dialogs.inputAnswers = {"new.example"};
        w.addHost(0);
        m_dialogs.yesNoAnswers = {true};
        w.clearAllHosts(3);
        if (how == "exit")
            QTest::mouseClick(w.ExitButton, Qt::LeftButton);
        else if (how == "close")
            w.close();
        else
            QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.isVisible());

        QCOMPARE(entries(m_boxes[0]), (QStringList{"new.example", "a.example", "b.example"}));
        QCOMPARE(m_boxes[0]->currentText(), QStringLiteral("new.example"));
        QCOMPARE(entries(m_boxes[1]), QStringList{"192.0.2.53"});
        QCOMPARE(m_boxes[1]->currentText(), QStringLiteral("192.0.2.53"));
        QCOMPARE(entries(m_boxes[2]), QStringList{"whois.example"});
        QCOMPARE(m_boxes[3]->count(), 0);
        QCOMPARE(m_boxes[3]->currentText(), QString());
        QCOMPARE(entries(m_boxes[4]), QStringList{"(X) t"});
    }

    void closingWithoutChangesShowsEachBoxsFirstEntry() {
        VeltNTOptionsForm& w = open({QStringList{"a.example", "b.example"}, QStringList{}, QStringList{"w1", "w2"}});
        m_boxes[2]->setCurrentIndex(1);
        QCOMPARE(m_boxes[0]->currentText(), QStringLiteral("typed 0"));
        w.accept();
        QCOMPARE(entries(m_boxes[0]), (QStringList{"a.example", "b.example"}));
        QCOMPARE(m_boxes[0]->currentText(), QStringLiteral("a.example"));
        QCOMPARE(m_boxes[2]->currentText(), QStringLiteral("w1"));
        // An empty list leaves an empty box.
        QCOMPARE(m_boxes[1]->currentText(), QString());
    }

    void anEmptiedHostListClearsTheHostBox() {
        VeltNTOptionsForm& w = open({QStringList{"a.example"}});
        m_dialogs.yesNoAnswers = {true};
        w.clearAllHosts(0);
        w.reject();
        QCOMPARE(m_boxes[0]->count(), 0);
        QCOMPARE(m_boxes[0]->currentText(), QString());
    }

    void theListsAreWrittenBackOnlyOnce() {
        VeltNTOptionsForm& w = open({QStringList{"a.example"}});
        w.accept();
        m_boxes[0]->addItem("added after closing");
        w.reject();
        QCOMPARE(entries(m_boxes[0]), (QStringList{"a.example", "added after closing"}));
    }

    void theManageHostsButtonOpensTheWindowModally() {
        QTemporaryDir dir;
        SettingsStore store(dir.filePath("store.ini"));
        setSettingsStore(&store);
        VeltNTForm form;
        form.Form_Load();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        setEntries(form.HostNameBox, {"a.example", "b.example"}, "typed.example");
        form.timeQuotePage->QODServer->addItem("qod.example");

        bool seen = false;
        QTimer::singleShot(0, this, [&] {
            auto* window = qobject_cast<VeltNTOptionsForm*>(QApplication::activeModalWidget());
            if (!window)
                return;
            seen = true;
            QVERIFY(window->isModal());
            QCOMPARE(window->windowTitle(), form.AppTitle + QStringLiteral(" - Host List Maintenance"));
            QCOMPARE(entries(window->HostList[0]), (QStringList{"a.example", "b.example"}));
            QCOMPARE(entries(window->HostList[2]), comboEntries(form.whoisPage->WhoisServer));
            QCOMPARE(entries(window->HostList[3]), QStringList{"qod.example"});
            m_dialogs.yesNoAnswers = {true};
            window->deleteHost(0);
            QTest::mouseClick(window->ExitButton, Qt::LeftButton);
        });
        // A window that failed to close would hang the test; close anything still open.
        QTimer::singleShot(5000, this, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        QTest::mouseClick(form.ManageHostsButton, Qt::LeftButton);
        QVERIFY(seen);
        QCOMPARE(entries(form.HostNameBox), QStringList{"b.example"});
        QCOMPARE(form.HostNameBox->currentText(), QStringLiteral("b.example"));
        QCOMPARE(entries(form.timeQuotePage->QODServer), QStringList{"qod.example"});
        QVERIFY(form.findChildren<VeltNTOptionsForm*>().isEmpty());
        setSettingsStore(nullptr);
    }
};

QTEST_MAIN(TestHostListWindow)
#include "tst_host_list_window.moc"
