#include "loaded_form.h"
#include "localinfo/localinfo_page.h"
#include "shell/tool_bar.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>

using namespace velt;

namespace {

void writeFile(const QTemporaryDir& root, const QString& path, const QByteArray& content) {
    QDir(root.path()).mkpath(QFileInfo(root.filePath(path)).path());
    QFile file(root.filePath(path));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QStringList rowTexts(const QTreeWidget* list) {
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        rows.append(list->topLevelItem(i)->text(0) + QLatin1Char('=') + list->topLevelItem(i)->text(1));
    return rows;
}

} // namespace

class TestLocalInfoPage : public QObject {
    Q_OBJECT

    QTemporaryDir m_root;
    std::unique_ptr<LoadedForm> m_loaded;
    int m_controllerDelayMs = 0;

    LocalInfoPage* page() const { return m_loaded->form->localInfoPage; }

    // Fixed answers and fixture files, so that no name is looked up on the machine's resolver.
    LocalReportSources sources() {
        LocalReportSources s;
        s.system = SystemFacts(m_root.path());
        s.hostName = [] {
            return QStringLiteral("pagehost");
        };
        s.primaryAddress = [] {
            return QStringLiteral("192.168.5.5");
        };
        s.addressToHostName = [](RunContext&, QString) -> QCoro::Task<QString> {
            co_return QStringLiteral("pagehost.lan");
        };
        s.localAddresses = [] {
            return QStringList{"192.168.5.5"};
        };
        s.interfaceAddresses = [] {
            return QList<Ipv4InterfaceAddress>{{"eth0", "192.168.5.5", true, false, {}, false}};
        };
        s.dnsServers = [] {
            return QStringList{"192.168.5.1"};
        };
        s.userName = [] {
            return QStringLiteral("bob");
        };
        const int delay = m_controllerDelayMs;
        s.domainController = [delay] {
            QThread::msleep(static_cast<unsigned long>(delay)); // a slow winbind
            return DomainController{};
        };
        return s;
    }

    void waitLoaded() {
        QTRY_COMPARE_WITH_TIMEOUT(m_loaded->form->statusText(), QStringLiteral("Localhost Information Loaded"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(m_loaded->form->runningOperations(), 0, 10000);
    }

private slots:
    void initTestCase() {
        writeFile(m_root, QStringLiteral("etc/os-release"), "PRETTY_NAME=\"Page OS\"\n");
        writeFile(m_root, QStringLiteral("proc/meminfo"), "MemTotal: 262144 kB\nMemAvailable: 131072 kB\n");
        writeFile(m_root, QStringLiteral("proc/uptime"), "61.0 1.0\n");
        writeFile(m_root, QStringLiteral("sys/class/net/eth0/address"), "02:00:00:00:05:05\n");
    }
    void init() {
        m_controllerDelayMs = 0;
        m_loaded = std::make_unique<LoadedForm>();
        page()->setSources(sources());
    }
    void cleanup() {
        QTRY_COMPARE_WITH_TIMEOUT(m_loaded->form->runningOperations(), 0, 10000);
        m_loaded.reset();
    }

    // Selecting the page builds the report into LILV.
    void selectionBuildsReport() {
        m_loaded->form->SelectPage(9);
        waitLoaded();
        const QStringList rows = rowTexts(page()->LILV);
        QCOMPARE(rows.value(0), QStringLiteral("--- Network Information= "));
        QVERIFY(rows.contains(QStringLiteral("Resolved Hostname=pagehost.lan")));
        QVERIFY(rows.contains(QStringLiteral("NIC #0 MAC Address=02-00-00-00-05-05")));
        QVERIFY(rows.contains(QStringLiteral("DNS Server #1=192.168.5.1")));
        QVERIFY(rows.contains(QStringLiteral("Total Physical Memory=262,144K")));
        QVERIFY(rows.contains(QStringLiteral("Windows Up Time=0 Days, 0 Hours, 1 Minutes, 1 Seconds")));
        QCOMPARE(rows.last(), QStringLiteral("Free Virtual Memory=131,072K"));
        QCOMPARE(page()->LILV->topLevelItem(0)->foreground(0).color(), QColor(Qt::black));
        QVERIFY(m_loaded->form->ToolsIdle);
        QCOMPARE(m_loaded->dialogs.shown.size(), 0);
    }

    // A refresh, even one clicked while a build still runs, gives one set of rows.
    void refreshTwiceGivesOneSet() {
        m_controllerDelayMs = 300;
        page()->setSources(sources());
        m_loaded->form->SelectPage(9);
        waitLoaded();
        const QStringList once = rowTexts(page()->LILV);
        page()->LIRefresh->click();
        waitLoaded();
        QCOMPARE(rowTexts(page()->LILV), once);
        page()->LIRefresh->click();
        QTRY_VERIFY_WITH_TIMEOUT(page()->LILV->topLevelItemCount() > 3, 5000);
        page()->LIRefresh->click(); // while the first build waits on the domain controller
        waitLoaded();
        QTest::qWait(400); // the superseded build has had time to go on, if it did
        QCOMPARE(rowTexts(page()->LILV), once);
        QCOMPARE(once.count(QStringLiteral("Winsock Version=1.1")), 1);
    }

    // A slow source runs off the window's thread: timers keep firing, and the toolbar is free
    // again once the connection rows are in.
    void slowSourceKeepsWindowLive() {
        m_controllerDelayMs = 800;
        page()->setSources(sources());
        int ticks = 0;
        QTimer timer;
        connect(&timer, &QTimer::timeout, this, [&] { ++ticks; });
        timer.start(20);
        m_loaded->form->SelectPage(9);
        QTRY_VERIFY_WITH_TIMEOUT(rowTexts(page()->LILV).contains(QStringLiteral("Network User Name=bob")), 5000);
        QVERIFY(!rowTexts(page()->LILV).contains(QStringLiteral("PDC Server Name=")));
        QTRY_VERIFY_WITH_TIMEOUT(m_loaded->form->VeltToolBar->isEnabled(), 2000);
        const int before = ticks;
        QTest::qWait(300);
        QVERIFY2(ticks > before + 5, qPrintable(QString::number(ticks - before)));
        QVERIFY(!rowTexts(page()->LILV).contains(QStringLiteral("PDC Server Name=")));
        waitLoaded();
    }

    // Closing the window while the report waits on a slow source ends cleanly.
    void closeWhileBuilding() {
        m_controllerDelayMs = 500;
        page()->setSources(sources());
        m_loaded->form->SelectPage(9);
        QTRY_VERIFY_WITH_TIMEOUT(rowTexts(page()->LILV).contains(QStringLiteral("Network User Name=bob")), 5000);
        m_loaded->form->close();
        QTRY_COMPARE_WITH_TIMEOUT(m_loaded->form->runningOperations(), 0, 5000);
    }
};

QTEST_MAIN(TestLocalInfoPage)
#include "tst_localinfo_page.moc"
