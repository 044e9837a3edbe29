#include "core/page_table.h"
#include "loaded_form.h"
#include "scripted_dialogs.h"
#include "settings/settings_store.h"
#include "shell/main_window.h"
#include "shell/tool_bar.h"
#include "widgets/shape_light.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoroTask>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>

using namespace velt;

namespace {

const QColor Green(0, 255, 0);
const QColor Black(0, 0, 0);
const QColor DarkGrey(64, 64, 64);

// Closes the About window (or any modal box) as soon as it shows, so selecting About returns.
void closeNextModal() {
    QTimer::singleShot(0, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
        else
            closeNextModal();
    });
}

int zOrder(const QWidget* w) {
    return w->parentWidget()->children().indexOf(const_cast<QWidget*>(w));
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<LoadedForm> m_loaded;
    VeltNTForm* m_form = nullptr;

private slots:
    void init() {
        m_loaded = std::make_unique<LoadedForm>();
        m_form = m_loaded->form.get();
        QVERIFY(QTest::qWaitForWindowExposed(m_form));
    }
    void cleanup() {
        m_form = nullptr;
        m_loaded.reset();
    }

    void startsOnTheDnsPage() {
        QCOMPARE(m_form->AppTitle, QStringLiteral("Velt Network Tools (V4.2.001)"));
        QCOMPARE(m_form->visiblePage(), 1);
        QCOMPARE(m_form->CurrentTool, QStringLiteral("DNS"));
        QCOMPARE(m_form->statusText(), QStringLiteral("DNS Utility"));
        QCOMPARE(m_form->utilFrame(1)->title(), QStringLiteral("DNS Utility"));
        QVERIFY(!m_form->ToolsIdle); // not idle until the first operation has ended
        QVERIFY(m_form->VeltToolBar->isEnabled());
        QCOMPARE(m_form->Act1->fillColor(), DarkGrey);
        QCOMPARE(m_form->Act2->fillColor(), DarkGrey);
        QCOMPARE(m_loaded->store->read(QStringLiteral("Settings"), QStringLiteral("ProdVer")), m_form->AppTitle);
    }

    void startsWithoutDrawingsToRender() {
        // Every icon of the window is a picture rendered ahead of time: parsing and rendering
        // drawings at start took a fifth of the time to a mapped window. Shown and painted, the
        // window has loaded no icon engine for drawings.
        m_form->repaint();
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        QVERIFY(!maps.readAll().contains("libqsvgicon"));
        for (QToolButton* button : m_form->VeltToolBar->findChildren<QToolButton*>())
            QVERIFY2(button->icon().availableSizes().contains(QSize(24, 24)), qPrintable(button->text()));
    }

    void shellControlsAreNamed() {
        for (const char* name : {"VeltToolBar",
                                 "HostNameBox",
                                 "HostNameBoxLabel",
                                 "ActFrame",
                                 "Act1",
                                 "Act2",
                                 "ManageHostsButton",
                                 "SaveToFile",
                                 "ExitButton",
                                 "ToolBoxBar",
                                 "VeltNTImage",
                                 "Banner",
                                 "DNSLV",
                                 "IPSCANLV",
                                 "TRLV",
                                 "PINGLV",
                                 "PORTSCANLV",
                                 "LILV",
                                 "DNSQueryType",
                                 "DNSServer",
                                 "DNSQuery",
                                 "DNSClear",
                                 "StartIP",
                                 "EndIP",
                                 "FirstThree",
                                 "LoadIP",
                                 "IPScanStart",
                                 "IPScanStop",
                                 "ResolveHosts",
                                 "TRStartButton",
                                 "TRStopButton",
                                 "PingTimes",
                                 "PingText",
                                 "PingDelay",
                                 "PacketTTL",
                                 "PingStart",
                                 "PingStop",
                                 "WhoisServer",
                                 "WhoisDomain",
                                 "WhoisButton",
                                 "txtWhois",
                                 "FingerQuery",
                                 "FingerButton",
                                 "FingerText",
                                 "ScanLocalPorts",
                                 "ScanRemotePorts",
                                 "PortScanIP",
                                 "ScanBeginPort",
                                 "ScanEndPort",
                                 "PScanMS",
                                 "ScanPortsButton",
                                 "ScanPortsStopButton",
                                 "PScanPB",
                                 "GetTime",
                                 "TimeLabel",
                                 "TimeServer",
                                 "TimeText",
                                 "UpdateTime",
                                 "GetQOD",
                                 "QODLabel",
                                 "QODServer",
                                 "QODText",
                                 "Frame4",
                                 "LIRefresh",
                                 "NetBiosButton"}) {
            QVERIFY2(m_form->findChild<QWidget*>(QString::fromLatin1(name)), name);
        }
        for (int page = 1; page <= 9; ++page)
            QVERIFY(m_form->findChild<QGroupBox*>(QStringLiteral("UtilFrame(%1)").arg(page)));
        // 11 buttons and the two separators at 10 and 12.
        for (int index = 1; index <= 13; ++index) {
            QToolButton* button = m_form->VeltToolBar->button(index);
            QCOMPARE(button != nullptr, index != 10 && index != 12);
            if (button && pageInfo(index))
                QCOMPARE(button->text(), pageInfo(index)->buttonCaption);
        }
        QCOMPARE(m_form->ManageHostsButton->toolTip(), QStringLiteral("Manage Host Lists"));
        QCOMPARE(m_form->SaveToFile->toolTip(), QStringLiteral("Save the Output From the Current Utility To File"));
        QCOMPARE(m_form->ExitButton->toolTip(), QStringLiteral("Exit This Application"));
        QCOMPARE(m_form->ActFrame->title(), QStringLiteral("Green Lights Indicate Activity"));
        QCOMPARE(m_form->HostNameBoxLabel->text(), QStringLiteral("Hostname / IP Address"));
    }

    void initialValues() {
        auto* ttl = m_form->findChild<QComboBox*>(QStringLiteral("PacketTTL"));
        QCOMPARE(ttl->count(), 255);
        QCOMPARE(ttl->itemText(0), QStringLiteral("1"));
        QCOMPARE(ttl->currentText(), QStringLiteral("255"));
        auto* types = m_form->findChild<QComboBox*>(QStringLiteral("DNSQueryType"));
        QCOMPARE(types->count(), 39);
        QCOMPARE(types->currentText(), QStringLiteral("A - Address"));
        QCOMPARE(types->currentData().toInt(), 1);
        for (const char* stop : {"IPScanStop", "TRStopButton", "PingStop", "ScanPortsStopButton", "UpdateTime"})
            QVERIFY2(!m_form->findChild<QAbstractButton*>(QString::fromLatin1(stop))->isEnabled(), stop);
        QVERIFY(!m_form->findChild<QWidget*>(QStringLiteral("PortScanIP"))->isEnabled());
    }

    void selectPage_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("tool");
        QTest::addColumn<int>("lastButton");
        QTest::addColumn<bool>("hostInFront");
        QTest::addColumn<bool>("labelInFront");
        QTest::addColumn<QString>("defaultButton");
        QTest::newRow("1 DNS") << 1 << "DNS Utility"
                               << "DNS" << 1 << true << false << "DNSQuery";
        QTest::newRow("2 IP") << 2 << "IP Scanner Utility"
                              << "IP Scanner" << 2 << false << false << "IPScanStart";
        QTest::newRow("3 TR") << 3 << "Traceroute Utility"
                              << "Traceroute" << 3 << true << true << "TRStartButton";
        QTest::newRow("4 Ping") << 4 << "Ping Utility"
                                << "Ping" << 4 << true << true << "PingStart";
        QTest::newRow("5 Whois") << 5 << "Whois Utility"
                                 << "Whois" << 5 << false << false << "WhoisButton";
        QTest::newRow("6 Finger") << 6 << "Finger Utility"
                                  << "Finger" << 6 << false << false << "FingerButton";
        QTest::newRow("7 Ports") << 7 << "Port Scanner Utility"
                                 << "Port Scanner" << 7 << false << false << "ScanPortsButton";
        QTest::newRow("8 Time") << 8 << "Quote of the Day / Time Query"
                                << "QOD" << 8 << false << false << "GetTime";
        QTest::newRow("9 Local") << 9 << "Localhost Information (Your Machine)"
                                 << "LocalInfo" << 1 << false << false << "LIRefresh";
    }
    void selectPage() {
        QFETCH(int, index);
        QFETCH(QString, title);
        QFETCH(QString, tool);
        QFETCH(int, lastButton);
        QFETCH(bool, hostInFront);
        QFETCH(bool, labelInFront);
        QFETCH(QString, defaultButton);

        // Come from a page whose host box state differs.
        m_form->SelectPage(index == 4 ? 5 : 4);
        m_form->SelectPage(index);

        QCOMPARE(m_form->statusText(), title);
        QCOMPARE(m_form->utilFrame(index)->title(), title);
        QCOMPARE(m_form->CurrentTool, tool);
        QCOMPARE(m_form->LastButton, lastButton);
        QCOMPARE(m_form->visiblePage(), index);
        for (int k = 1; k <= 9; ++k)
            QCOMPARE(m_form->utilFrame(k)->isVisible(), k == index);

        QWidget* frame = m_form->utilFrame(index);
        QCOMPARE(m_form->HostNameBox->isVisible(), hostInFront);
        QCOMPARE(zOrder(m_form->HostNameBox) > zOrder(frame), hostInFront);
        QCOMPARE(m_form->HostNameBoxLabel->isVisible(), labelInFront);
        QCOMPARE(zOrder(m_form->HostNameBoxLabel) > zOrder(frame), labelInFront);
        QCOMPARE(m_form->HostNameBox->toolTip(),
                 index == 1
                     ? QStringLiteral("Enter The Domain Or Hostname (Some DNS Query Types Only Apply To Domains)")
                     : QStringLiteral("The Hostname of Remote Machine"));

        // The toolbar click also puts the focus on the page's default button, and Enter clicks it.
        m_form->activateWindow();
        m_form->SelectCurrentButton();
        auto* button = frame->findChild<QAbstractButton*>(defaultButton);
        QVERIFY(button);
        QTRY_COMPARE(QApplication::focusWidget(), button);
        int clicks = 0;
        connect(button, &QAbstractButton::clicked, this, [&] { ++clicks; });
        QTest::keyClick(m_form, Qt::Key_Return);
        QTRY_COMPARE(clicks, 1);
    }

    void aboutAndHelpLeaveThePage_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("status");
        QTest::newRow("About") << 11 << "About This Application";
        QTest::newRow("Help") << 13 << "Load The Help File";
    }
    void aboutAndHelpLeaveThePage() {
        QFETCH(int, index);
        QFETCH(QString, status);
        m_form->SelectPage(4);
        const bool hostVisible = m_form->HostNameBox->isVisible();
        if (index == 11)
            closeNextModal();
        m_form->SelectPage(index);
        QCOMPARE(m_form->statusText(), status);
        QCOMPARE(m_form->visiblePage(), 4);
        QCOMPARE(m_form->CurrentTool, QStringLiteral("Ping"));
        QCOMPARE(m_form->LastButton, 1);
        QCOMPARE(m_form->HostNameBox->isVisible(), hostVisible);
        QCOMPARE(m_form->utilFrame(4)->title(), QStringLiteral("Ping Utility"));
    }

    void toolbarClickSelectsThePage() {
        m_form->VeltToolBar->button(7)->click();
        QCOMPARE(m_form->visiblePage(), 7);
        QCOMPARE(m_form->CurrentTool, QStringLiteral("Port Scanner"));
    }

    void separatorIndexLeavesThePage() {
        m_form->SelectPage(3);
        m_form->SelectPage(10);
        QCOMPARE(m_form->visiblePage(), 3);
        QCOMPARE(m_form->CurrentTool, QStringLiteral("Traceroute"));
    }

    void helpOpensTheHelpFile_data() {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("toolbar") << false;
        QTest::newRow("F1") << true;
    }
    void helpOpensTheHelpFile() {
        QFETCH(bool, byKey);
        // The key is the Help button's shortcut: it clicks the button, whose click ends a moment later.
        QObject keyWatch;
        int keyClicks = 0;
        connect(m_form->VeltToolBar->button(13), &QAbstractButton::clicked, &keyWatch, [&] { ++keyClicks; });
        const auto askForHelp = [&] {
            if (!byKey) {
                m_form->SelectPage(13);
                return;
            }
            const int before = keyClicks;
            QTest::keyClick(m_form->windowHandle(), Qt::Key_F1); // through the window system, as shortcuts are
            QTRY_COMPARE(keyClicks, before + 1);
        };
        if (byKey) {
            m_form->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(m_form));
        }
        QTemporaryDir dir;
        const QString help = dir.filePath(QStringLiteral("help.html"));
        m_form->setHelpFile(help);
        askForHelp(); // missing file: nothing is opened, nothing is said
        QCOMPARE(m_loaded->dialogs.count(QStringLiteral("open")), 0);
        QCOMPARE(m_loaded->dialogs.count(QStringLiteral("message")), 0);
        QFile file(help);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        m_loaded->dialogs.openSucceeds = false; // no viewer: still silent
        askForHelp();
        QCOMPARE(m_loaded->dialogs.count(QStringLiteral("open")), 1);
        QCOMPARE(m_loaded->dialogs.shown.last().text, help);
        QCOMPARE(m_loaded->dialogs.count(QStringLiteral("message")), 0);
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    void hostMissing_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("missing");
        QTest::newRow("empty") << "" << true;
        QTest::newRow("blanks") << "   " << true;
        QTest::newRow("tab and blanks") << " \t " << true;
        QTest::newRow("one letter") << "a" << false;
    }
    void hostMissing() {
        QFETCH(QString, host);
        QFETCH(bool, missing);
        m_form->SetStatus(QStringLiteral("before"));
        QCOMPARE(m_form->HostMissing(host), missing);
        QCOMPARE(m_form->statusText(),
                 missing ? QStringLiteral("Must Specify A Hostname or IP Address!") : QStringLiteral("before"));
    }

    void columnsFollowTheListWidth_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QList<int>>("widthsPx");
        // Lists 867 px (13005 twips) wide: DNS u = 1075, Ping u = 1071 (twips), shown in pixels.
        QTest::newRow("DNS") << 1 << "DNSLV" << QList<int>{358, 107, 394};
        QTest::newRow("Ping") << 4 << "PINGLV" << QList<int>{286, 107, 143, 107, 428};
    }
    void columnsFollowTheListWidth() {
        QFETCH(int, page);
        QFETCH(QString, list);
        QFETCH(QList<int>, widthsPx);
        m_form->SelectPage(page);
        auto* view = m_form->findChild<QTreeWidget*>(list);
        auto* row = new QTreeWidgetItem(view, QStringList{"a", "b", "c", "d", "e"});
        view->resize(867, view->height());
        m_form->SetupColumns();
        QList<int> got;
        for (int i = 0; i < view->columnCount(); ++i)
            got << view->columnWidth(i);
        QCOMPARE(got, widthsPx);
        // A list narrower than its margin keeps usable columns.
        view->resize(5, view->height());
        m_form->SetupColumns();
        for (int i = 0; i < view->columnCount(); ++i)
            QVERIFY(view->columnWidth(i) >= 20);
        QCOMPARE(row->text(1), QStringLiteral("b")); // rows keep their data
    }

    void columnCaptions() {
        m_form->SelectPage(3);
        auto* view = m_form->findChild<QTreeWidget*>(QStringLiteral("TRLV"));
        QStringList captions;
        for (int i = 0; i < view->columnCount(); ++i)
            captions << view->headerItem()->text(i);
        QCOMPARE(captions, (QStringList{"Step", "IP Address", "MS", "Hostname"}));
    }

    void lightsAcrossTicksAndDone() {
        bool finished = false;
        QList<QList<QColor>> seen;
        bool idleDuring = true;
        bool toolbarDuring = true;
        bool saveDuring = true;
        auto run = [&]() -> QCoro::Task<> {
            for (int i = 0; i < 3; ++i) {
                co_await m_form->ActivityTick();
                seen.append({m_form->Act1->fillColor(), m_form->Act2->fillColor()});
                idleDuring = idleDuring && m_form->ToolsIdle;
                toolbarDuring = toolbarDuring && m_form->VeltToolBar->isEnabled();
                saveDuring = saveDuring && m_form->SaveToFile->isEnabled();
            }
            co_await m_form->ActivityDone();
            finished = true;
        };
        m_form->SelectPage(4);
        m_form->startOperation(run());
        QVERIFY(!m_form->VeltToolBar->isEnabled()); // locked from the first tick on
        QVERIFY(!m_form->SaveToFile->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(finished, 5000);
        QCOMPARE(seen.size(), 3);
        QCOMPARE(seen[0], (QList<QColor>{Green, Black}));
        QCOMPARE(seen[1], (QList<QColor>{Black, Green}));
        QCOMPARE(seen[2], (QList<QColor>{Green, Black}));
        QVERIFY(!idleDuring);
        QVERIFY(!toolbarDuring);
        QVERIFY(!saveDuring);
        QCOMPARE(m_form->Act1->fillColor(), DarkGrey);
        QCOMPARE(m_form->Act2->fillColor(), DarkGrey);
        QVERIFY(m_form->ToolsIdle);
        QVERIFY(m_form->VeltToolBar->isEnabled());
        QVERIFY(m_form->SaveToFile->isEnabled());
        QTRY_COMPARE(m_form->runningOperations(), 0);
    }

    void statusClockPanels() {
        QVERIFY(!m_form->StatusPanel2->text().isEmpty());
        QVERIFY(!m_form->StatusPanel3->text().isEmpty());
        QCOMPARE(m_form->StatusPanel3->text(), QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    }

    // Closing the window while a tool runs stops the tool first, then unloads; nothing crashes.
    void closeWhileAToolRuns() {
        bool stopped = false;
        int ticks = 0;
        auto run = [&]() -> QCoro::Task<> {
            while (!m_form->CancelOperation) {
                co_await m_form->ActivityTick();
                ++ticks;
            }
            co_await m_form->ActivityDone();
            stopped = true;
        };
        m_form->startOperation(run());
        QTRY_VERIFY(ticks >= 2);
        m_form->close();
        QTRY_VERIFY_WITH_TIMEOUT(stopped, 3000);
        QTRY_VERIFY(!m_form->isVisible());
        QCOMPARE(m_form->runningOperations(), 0);
    }

    // A run that needs a while to wind down keeps the window open until it has ended: no run is left
    // suspended on a window that is gone.
    void closeWaitsForTheRunToEnd() {
        bool stopped = false;
        int ticksAfterStop = 0;
        auto run = [&]() -> QCoro::Task<> {
            while (!m_form->CancelOperation)
                co_await m_form->ActivityTick();
            for (int i = 0; i < 8; ++i) { // the last request still on its way
                co_await m_form->ActivityTick();
                ++ticksAfterStop;
            }
            co_await m_form->ActivityDone();
            stopped = true;
        };
        m_form->startOperation(run());
        m_form->close();
        // The run goes on after the stop, and the window stays while it does.
        QTRY_VERIFY(ticksAfterStop >= 2);
        QVERIFY(!stopped);
        QVERIFY(m_form->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(stopped, 3000);
        QTRY_VERIFY(!m_form->isVisible());
    }

    // A window taken down by its owner in the middle of a run ends the run first (under the
    // sanitizers, a run resumed on freed widgets would be reported here).
    void destroyedWhileARunWaits() {
        bool stopped = false;
        int ticks = 0;
        int ticksAfterStop = 0;
        auto run = [&, form = m_form]() -> QCoro::Task<> {
            while (!form->CancelOperation) {
                co_await form->ActivityTick();
                ++ticks;
            }
            co_await form->ActivityTick();
            ++ticksAfterStop;
            co_await form->ActivityDone();
            stopped = true;
        };
        m_form->startOperation(run());
        QTRY_VERIFY(ticks >= 1); // the run is under way, waiting in a step
        m_form = nullptr;
        m_loaded->form.reset();
        QVERIFY(stopped);
        QCOMPARE(ticksAfterStop, 1);
    }

    // The About window is modal, like the pages behind the locked toolbar it waits for the run.
    void aboutOnlyWhenNoToolRuns() {
        bool finish = false;
        auto run = [&]() -> QCoro::Task<> {
            while (!finish)
                co_await m_form->ActivityTick();
            co_await m_form->ActivityDone();
        };
        m_form->startOperation(run());
        QTest::mouseDClick(m_form->Banner, Qt::LeftButton);
        QVERIFY(!QApplication::activeModalWidget());
        finish = true;
        QTRY_COMPARE(m_form->runningOperations(), 0);
        bool opened = false;
        QTimer::singleShot(0, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                opened = true;
                modal->close();
            }
        });
        QTest::mouseDClick(m_form->Banner, Qt::LeftButton);
        QVERIFY(opened);
    }

    void exitButtonCloses() {
        m_form->ExitButton->click();
        QTRY_VERIFY(!m_form->isVisible());
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
