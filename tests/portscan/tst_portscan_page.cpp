#include "core/text_services.h"
#include "portscan/port_scanner.h"
#include "portscan/portscan_page.h"
#include "shell/tool_bar.h"

#include "loaded_form.h"
#include "local_servers.h"
#include "private_network.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QtTest>

using namespace velt;

// The Port Scanner page in a loaded main window, driven by its buttons, against real servers on
// the loopback of the test's own network namespace.
class TstPortScanPage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void localScan();
    void closedPortsOnly();
    void remoteScanResolvesOnce();
    void stopMidScan();
    void startAgainRightAfterStop();
    void endBelowBegin();
    void badInput_data();
    void badInput();
    void closeWindowMidScan();

private:
    PortScanPage* page() const { return m_form->form->portScanPage; }
    void setRange(const QString& begin, const QString& end, const QString& timeout) {
        page()->ScanBeginPort->setText(begin);
        page()->ScanEndPort->setText(end);
        page()->PScanMS->setText(timeout);
    }
    void start() { QTest::mouseClick(page()->ScanPortsButton, Qt::LeftButton); }
    bool waitIdle(int ms = 20000) {
        QElapsedTimer clock;
        clock.start();
        while (m_form->form->runningOperations() > 0 && clock.elapsed() < ms)
            QTest::qWait(20);
        return m_form->form->runningOperations() == 0;
    }
    bool inputsEnabled() const {
        return page()->ScanBeginPort->isEnabled() && page()->ScanEndPort->isEnabled() && page()->PScanMS->isEnabled() &&
               page()->ScanPortsButton->isEnabled() && page()->ScanLocalPorts->isEnabled() &&
               page()->ScanRemotePorts->isEnabled();
    }
    bool inputsDisabled() const {
        return !page()->ScanBeginPort->isEnabled() && !page()->ScanEndPort->isEnabled() &&
               !page()->PScanMS->isEnabled() && !page()->ScanPortsButton->isEnabled() &&
               !page()->ScanLocalPorts->isEnabled() && !page()->ScanRemotePorts->isEnabled() &&
               !page()->PortScanIP->isEnabled();
    }
    // Open socket descriptors: the window's own start-up opens other descriptors (event
    // notifiers of new threads) lazily, so sockets are what a scan must give back.
    static int openDescriptors() {
        int sockets = 0;
        for (const QFileInfo& fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::Files | QDir::System))
            sockets += fd.symLinkTarget().contains(QLatin1String("socket:"));
        return sockets;
    }

    LocalServers m_servers;
    std::unique_ptr<LoadedForm> m_form;
};

void TstPortScanPage::initTestCase() {
    if (!velttest::insidePrivateNetwork())
        QSKIP("needs root for a network namespace of its own (scans touch only its loopback)");
    QVERIFY2(m_servers.start(QFINDTESTDATA("port_servers.py"), {"http:2001", "echo:2002", "silent:2003", "ftp:2004"}),
             "test servers did not start (python3 missing?)");
}

void TstPortScanPage::cleanupTestCase() {
    m_servers.stop();
}

void TstPortScanPage::init() {
    m_form = std::make_unique<LoadedForm>();
    m_form->form->SelectPage(7);
}

void TstPortScanPage::cleanup() {
    m_form.reset();
}

void TstPortScanPage::localScan() {
    const int descriptors = openDescriptors();
    page()->ScanLocalPorts->click();
    setRange("2000", "2004", "  ");
    start();
    QCOMPARE(page()->PScanMS->text(), QStringLiteral("500"));
    QCOMPARE(m_form->form->CurrentTool, QStringLiteral("Port Scanner"));
    QVERIFY(inputsDisabled());
    QVERIFY(page()->ScanPortsStopButton->isEnabled());
    QCOMPARE(page()->PScanPB->minimum(), 1);
    QCOMPARE(page()->PScanPB->maximum(), 5);
    QTRY_COMPARE_WITH_TIMEOUT(m_form->form->statusText(), QStringLiteral("Scanning Port 2002 On 127.0.0.1"), 10000);
    QVERIFY(!m_form->form->VeltToolBar->isEnabled()); // activity steps lock the toolbar
    QVERIFY(waitIdle());

    QCOMPARE(m_form->form->statusText(), QStringLiteral("Finshed. 5 Ports Scanned, 4 Port(s) Open"));
    QTreeWidget* list = page()->PORTSCANLV;
    QCOMPARE(list->topLevelItemCount(), 5);
    const QStringList status{"Closed", "Open", "Open", "Open", "Open"};
    for (int i = 0; i < 5; ++i) {
        QTreeWidgetItem* row = list->topLevelItem(i);
        QCOMPARE(row->text(0), QString::number(2000 + i));
        QCOMPARE(row->text(1), status[i]);
        const QColor sub = status[i] == QLatin1String("Open") ? QColor(255, 0, 0) : QColor(0, 0, 0);
        QCOMPARE(row->foreground(0).color(), QColor(0, 0, 0));
        for (int column = 1; column <= 3; ++column)
            QCOMPARE(row->foreground(column).color(), sub);
    }
    QVERIFY(list->topLevelItem(1)->text(3).startsWith(QLatin1String("HTTP Deamon (Apache) - Data: HTTP/1.1 400")));
    QCOMPARE(list->topLevelItem(2)->text(3),
             QStringLiteral("ECHO Deamon - Data: GET index.html\r\nUSER fake\r\nFINGER fake\r\n"));
    QCOMPARE(list->topLevelItem(3)->text(3), QStringLiteral("Unknown Service - Data: "));
    QCOMPARE(list->topLevelItem(4)->text(3),
             QString::fromLatin1("FTP Deamon - Data: 220 \xe9t\xe9 \xff FTP server ready\r\n"));
    QCOMPARE(list->topLevelItem(0)->text(3), QString());
    QCOMPARE(page()->PScanPB->value(), 5);
    QCOMPARE(page()->PScanPB->toolTip(), QStringLiteral("5 Ports of 5 Scanned..."));
    QVERIFY(inputsEnabled());
    QVERIFY(!page()->PortScanIP->isEnabled()); // a local scan leaves the host box off
    QVERIFY(!page()->ScanPortsStopButton->isEnabled());
    QTRY_VERIFY(m_form->form->VeltToolBar->isEnabled());
    QCOMPARE(openDescriptors(), descriptors);
    // For a look at the page: VELT_SCREENSHOT=/path/file.png
    if (qEnvironmentVariableIsSet("VELT_SCREENSHOT"))
        m_form->form->grab().save(qEnvironmentVariable("VELT_SCREENSHOT"));
}

void TstPortScanPage::closedPortsOnly() {
    setRange("1", "3", "500");
    start();
    QVERIFY(waitIdle());
    QCOMPARE(page()->PORTSCANLV->topLevelItemCount(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(page()->PORTSCANLV->topLevelItem(i)->text(1), QStringLiteral("Closed"));
    QCOMPARE(m_form->form->statusText(), QStringLiteral("Finshed. 3 Ports Scanned, 0 Port(s) Open"));
    QCOMPARE(page()->PScanPB->value(), page()->PScanPB->maximum());
}

void TstPortScanPage::remoteScanResolvesOnce() {
    page()->ScanRemotePorts->click();
    page()->PortScanIP->setText(QStringLiteral(" loop.velt.test "));
    setRange("2003", "2004", "300");
    start();
    QTRY_COMPARE_WITH_TIMEOUT(m_form->form->statusText(), QStringLiteral("Scanning Port 2004 On 127.0.0.1"), 10000);
    QVERIFY(waitIdle());
    QCOMPARE(page()->PORTSCANLV->topLevelItemCount(), 2);
    QCOMPARE(m_form->form->statusText(), QStringLiteral("Finshed. 2 Ports Scanned, 2 Port(s) Open"));
    QVERIFY(page()->PortScanIP->isEnabled());
}

void TstPortScanPage::stopMidScan() {
    // The silent listener holds the read for ten seconds unless Stop abandons it.
    setRange("2003", "2004", "10000");
    start();
    QTRY_COMPARE_WITH_TIMEOUT(m_form->form->statusText(), QStringLiteral("Scanning Port 2003 On 127.0.0.1"), 10000);
    QTest::qWait(300);
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(page()->ScanPortsStopButton, Qt::LeftButton);
    // At once: the summary with the counts so far, the page ready again.
    QCOMPARE(m_form->form->statusText(), QStringLiteral("Finshed. 0 Ports Scanned, 1 Port(s) Open"));
    QVERIFY(inputsEnabled());
    QVERIFY(!page()->ScanPortsStopButton->isEnabled());
    QCOMPARE(page()->PScanPB->value(), page()->PScanPB->maximum());
    QVERIFY(waitIdle());
    QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
    // The current port is still listed, and the summary is repeated with the final counts.
    QCOMPARE(page()->PORTSCANLV->topLevelItemCount(), 1);
    QCOMPARE(page()->PORTSCANLV->topLevelItem(0)->text(0), QStringLiteral("2003"));
    QCOMPARE(m_form->form->statusText(), QStringLiteral("Finshed. 1 Ports Scanned, 1 Port(s) Open"));
}

void TstPortScanPage::startAgainRightAfterStop() {
    // Stop enables Start at once, while the stopped scan still winds down its port: the new scan
    // must own the page and the socket alone.
    setRange("2003", "2004", "10000");
    start();
    QTRY_COMPARE_WITH_TIMEOUT(m_form->form->statusText(), QStringLiteral("Scanning Port 2003 On 127.0.0.1"), 10000);
    QTest::qWait(200);
    QTest::mouseClick(page()->ScanPortsStopButton, Qt::LeftButton);
    setRange("2001", "2002", "500");
    start();
    QVERIFY(waitIdle());
    QCOMPARE(page()->PORTSCANLV->topLevelItemCount(), 2);
    QCOMPARE(page()->PORTSCANLV->topLevelItem(0)->text(0), QStringLiteral("2001"));
    QCOMPARE(page()->PORTSCANLV->topLevelItem(1)->text(0), QStringLiteral("2002"));
    QCOMPARE(m_form->form->statusText(), QStringLiteral("Finshed. 2 Ports Scanned, 2 Port(s) Open"));
    QVERIFY(inputsEnabled());
}

void TstPortScanPage::endBelowBegin() {
    setRange("10", "9", "500");
    start();
    QTest::qWait(400);
    QCOMPARE(page()->PORTSCANLV->topLevelItemCount(), 0);
    QVERIFY(inputsDisabled());
    QVERIFY(page()->ScanPortsStopButton->isEnabled());
    QTest::mouseClick(page()->ScanPortsStopButton, Qt::LeftButton);
    QCOMPARE(m_form->form->statusText(), QStringLiteral("Finshed. 0 Ports Scanned, 0 Port(s) Open"));
    QVERIFY(inputsEnabled());
    QVERIFY(waitIdle());
    QTRY_VERIFY(m_form->form->VeltToolBar->isEnabled());
}

void TstPortScanPage::badInput_data() {
    QTest::addColumn<bool>("remote");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("begin");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("timeout");
    QTest::addColumn<QString>("status");
    const QString beginText = QStringLiteral("Beginning Port Must Be A Number From 1 To 65535!");
    const QString endText = QStringLiteral("Ending Port Must Be A Number From 1 To 65535!");
    QTest::newRow("begin empty") << false << ""
                                 << ""
                                 << "5"
                                 << "500" << beginText;
    QTest::newRow("begin not a number") << false << ""
                                        << "abc"
                                        << "5"
                                        << "500" << beginText;
    QTest::newRow("begin negative") << false << ""
                                    << "-1"
                                    << "5"
                                    << "500" << beginText;
    QTest::newRow("begin zero") << false << ""
                                << "0"
                                << "5"
                                << "500" << beginText;
    QTest::newRow("begin above 65535") << false << ""
                                       << "65536"
                                       << "65536"
                                       << "500" << beginText;
    QTest::newRow("end empty") << false << ""
                               << "1"
                               << " "
                               << "500" << endText;
    QTest::newRow("end above 65535") << false << ""
                                     << "65530"
                                     << "65536"
                                     << "500" << endText;
    QTest::newRow("end not a number") << false << ""
                                      << "1"
                                      << "5x"
                                      << "500" << endText;
    QTest::newRow("timeout not a number") << false << ""
                                          << "1"
                                          << "5"
                                          << "fast"
                                          << "Timeout Must Be A Number Of Milliseconds From 1 To 3600000!";
    QTest::newRow("remote host empty") << true << "  "
                                       << "1"
                                       << "5"
                                       << "500" << HostMissingText;
    QTest::newRow("remote host unknown") << true << "nosuch.velt.test"
                                         << "1"
                                         << "65530"
                                         << "500"
                                         << "Could Not Resolve Host: nosuch.velt.test";
}

void TstPortScanPage::badInput() {
    QFETCH(bool, remote);
    QFETCH(QString, host);
    QFETCH(QString, begin);
    QFETCH(QString, end);
    QFETCH(QString, timeout);
    QFETCH(QString, status);
    (remote ? page()->ScanRemotePorts : page()->ScanLocalPorts)->click();
    page()->PortScanIP->setText(host);
    setRange(begin, end, timeout);
    start();
    QVERIFY(waitIdle());
    QCOMPARE(m_form->form->statusText(), status);
    QCOMPARE(page()->PORTSCANLV->topLevelItemCount(), 0);
    QVERIFY(inputsEnabled());
    QCOMPARE(page()->PortScanIP->isEnabled(), remote);
    QVERIFY(!page()->ScanPortsStopButton->isEnabled());
    QTRY_VERIFY(m_form->form->VeltToolBar->isEnabled());
}

void TstPortScanPage::closeWindowMidScan() {
    const int descriptors = openDescriptors();
    setRange("2003", "2004", "10000");
    start();
    QTRY_COMPARE_WITH_TIMEOUT(m_form->form->statusText(), QStringLiteral("Scanning Port 2003 On 127.0.0.1"), 10000);
    QTest::qWait(300);
    QElapsedTimer clock;
    clock.start();
    m_form->form->close();
    QTRY_VERIFY_WITH_TIMEOUT(!m_form->form->isVisible(), 5000);
    QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(m_form->form->runningOperations(), 0);
    m_form.reset();
    QCOMPARE(openDescriptors(), descriptors);
}

static const QList<QPair<QString, QByteArray>> overlays{
    {QStringLiteral("/etc/hosts"), QByteArray("127.0.0.1 localhost loop.velt.test\n")},
    {QStringLiteral("/etc/nsswitch.conf"), QByteArray("hosts: files\nservices: files\n")},
};

VELT_PRIVATE_NETWORK_TEST_MAIN(QApplication, TstPortScanPage, overlays)
#include "tst_portscan_page.moc"
