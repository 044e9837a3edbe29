// The DNS page in a loaded main window against a real nsd (and a silent server) inside a network
// namespace of the test's own: type and server boxes, rows with keys and section icons, every
// worded record type, the details window, and every failure with its message, status and focus.
#include "core/quiet_run_context.h"
#include "dns/dns_details.h"
#include "dns/dns_page.h"
#include "dns_test_env.h"
#include "loaded_form.h"
#include "reports/clipboard.h"
#include "settings/settings_values.h"
#include "widgets/page_services.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QUdpSocket>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>

using namespace velt;
using namespace dnstest;

namespace {

QString skipReason;
const QString crlf = QStringLiteral("\r\n");

struct RecordingClipboard : Clipboard {
    QStringList texts;
    void setText(const QString& text) override { texts.append(text); }
};

// Where a UDP socket of the test takes every query and never answers.
const QString SilentAddress = QStringLiteral("127.0.0.56");

// What a page needs of its window, with no window around it: the test can then take the page away
// on its own while its query is out, and what the page's run still holds (this) stays.
class BarePageServices final : public PageServices {
public:
    QuietRunContext context;
    mutable QComboBox host;
    QObject anchor;
    int running = 0;

    BarePageServices() { host.setEditable(true); }
    RunContext& runContext() override { return context; }
    void SetStatus(const QString& text) override { context.setStatus(text); }
    bool HostMissing(const QString& text) override { return text.trimmed().isEmpty(); }
    QComboBox* hostBox() const override { return &host; }
    const QList<QIcon>& lvImages() const override { return m_icons; }
    const QList<QIcon>& dnsImages() const override { return m_icons; }
    void startOperation(QCoro::Task<> operation) override {
        ++running;
        QCoro::connect(std::move(operation), &anchor, [this] { --running; });
    }
    QString currentTool() const override { return m_tool; }
    void setCurrentTool(const QString& tool) override { m_tool = tool; }
    bool toolsIdle() const override { return running == 0; }
    void setCancelOperation(bool cancel) override {
        if (cancel)
            context.cancel();
    }
    QWidget* ownerWindow() override { return nullptr; }

private:
    QList<QIcon> m_icons;
    QString m_tool;
};

} // namespace

class TstDnsPage : public QObject {
    Q_OBJECT
    NsdServer m_nsd;
    BadDnsServer m_bad;
    std::unique_ptr<LoadedForm> m_f;
    RecordingClipboard m_clipboard;

    DnsPage* page() { return m_f->form->dnsPage; }

    // Types the name, picks the type and server, clicks Query and waits for the end.
    bool runQuery(const QString& name, int type, const QString& server, int waitMs = 8000) {
        m_f->form->HostNameBox->setEditText(name);
        page()->DNSQueryType->setCurrentIndex(page()->DNSQueryType->findData(type));
        page()->DNSServer->setEditText(server);
        m_f->dialogs.shown.clear();
        QSignalSpy done(page(), &DnsPage::queryFinished);
        QTest::mouseClick(page()->DNSQuery, Qt::LeftButton);
        return done.wait(waitMs);
    }
    QString lastMessage() const { return m_f->dialogs.shown.isEmpty() ? QString() : m_f->dialogs.shown.last().text; }
    QTreeWidget* list() { return page()->DNSLV; }
    // With VELT_SCREENSHOTS set to a folder, pictures of the window for a person to look at.
    static void shoot(QWidget* widget, const QString& name) {
        const QString folder = qEnvironmentVariable("VELT_SCREENSHOTS");
        if (!folder.isEmpty())
            widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
    // A double click as the mouse makes it: press, release, then the double click on the same spot.
    void doubleClick(QTreeWidgetItem* item) {
        const QPoint at = item ? list()->visualItemRect(item).center() : QPoint(20, 20);
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, at);
    }

private slots:
    void initTestCase() {
        if (!skipReason.isEmpty())
            QSKIP(qPrintable(skipReason));
        QString why = m_nsd.start();
        QVERIFY2(why.isEmpty(), qPrintable(why));
        why = m_bad.start();
        QVERIFY2(why.isEmpty(), qPrintable(why));
        setClipboard(&m_clipboard);
        m_f = std::make_unique<LoadedForm>();
        QVERIFY(QTest::qWaitForWindowExposed(m_f->form.get()));
    }
    void init() {
        if (!m_f)
            m_f = std::make_unique<LoadedForm>();
    }
    void cleanupTestCase() {
        m_f.reset();
        setClipboard(nullptr);
    }

    void typeBox() {
        QComboBox* box = page()->DNSQueryType;
        QCOMPARE(box->count(), 39);
        QCOMPARE(box->itemText(0), QStringLiteral("A - Address"));
        QCOMPARE(box->currentIndex(), 0);
        QCOMPARE(box->currentData().toInt(), 1);
        QCOMPARE(box->itemText(box->findData(255)), QStringLiteral("ANY - Any type"));
        QVERIFY(!box->isEditable());
    }

    void serverBox() {
        // At start: no DNSServerNN values, so the system's server of the namespace's resolv.conf.
        QComboBox* box = page()->DNSServer;
        QCOMPARE(box->itemText(0), NsdAddress);
        QCOMPARE(box->currentText(), NsdAddress);

        SaveSettingValue(QStringLiteral("DNSServer00"), QStringLiteral(" dnsserver.velt "));
        SaveSettingValue(QStringLiteral("DNSServer01"), QStringLiteral("10.0.0.1"));
        SaveSettingValue(QStringLiteral("DNSServer03"), QStringLiteral("10.0.0.3")); // after a gap: not read
        box->clear();
        page()->LoadDnsServerBox();
        QCOMPARE(box->count(), 2);
        QCOMPARE(box->itemText(0), QStringLiteral("dnsserver.velt"));
        QCOMPARE(box->itemText(1), QStringLiteral("10.0.0.1"));
        QCOMPARE(box->currentIndex(), 0);
        QCOMPARE(m_f->form->statusText(), QStringLiteral("Loading DNS Server Values"));

        // Neither settings nor system servers: the message, and an empty box.
        SaveSettingValue(QStringLiteral("DNSServer00"), QString());
        QTemporaryFile empty;
        QVERIFY(empty.open());
        QVERIFY2(::mount(empty.fileName().toLocal8Bit().constData(), "/etc/resolv.conf", nullptr, MS_BIND, nullptr) ==
                     0,
                 std::strerror(errno));
        box->clear();
        m_f->dialogs.shown.clear();
        page()->LoadDnsServerBox();
        ::umount("/etc/resolv.conf");
        QCOMPARE(box->count(), 0);
        QCOMPARE(m_f->dialogs.count(QStringLiteral("message")), 1);
        QCOMPARE(lastMessage(), QStringLiteral("No DNS Servers could Be Found! Please Supply One."));
        QCOMPARE(m_f->dialogs.shown.last().icon, Dialogs::Icon::Error);
        QCOMPARE(m_f->dialogs.shown.last().title, QStringLiteral("Velt Network Tools"));
        box->clear();
        page()->LoadDnsServerBox();
        QCOMPARE(box->currentText(), NsdAddress);
    }

    void rowsOfAllThreeSections() {
        QVERIFY(runQuery(QStringLiteral("velt.test"), 15, NsdAddress));
        QCOMPARE(lastMessage(), QString());
        QCOMPARE(m_f->form->statusText(), QStringLiteral("Ready"));
        QVERIFY(page()->DNSQuery->isEnabled() && page()->DNSClear->isEnabled());
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        QCOMPARE(list()->topLevelItemCount(), 4);
        const QStringList keys{"1 1", "2 1", "3 1", "3 2"};
        const QStringList types{"MX", "NS", "A", "A"};
        const QList<QIcon>& icons = m_f->form->dnsImages();
        for (int row = 0; row < 4; ++row) {
            const QTreeWidgetItem* item = list()->topLevelItem(row);
            QCOMPARE(item->data(0, Qt::UserRole + 1).toString(), keys[row]);
            QCOMPARE(item->text(1), types[row]);
            const int section = keys[row].left(1).toInt();
            QCOMPARE(item->icon(0).cacheKey(), icons[section - 1].cacheKey());
        }
        QCOMPARE(list()->topLevelItem(0)->text(0), QStringLiteral("velt.test"));
        QCOMPARE(list()->topLevelItem(0)->text(2), "preference: 10" + crlf + "exchange: mail.velt.test");
        // The name that answered is remembered in the host box's list.
        QVERIFY(m_f->form->HostNameBox->findText(QStringLiteral("velt.test")) >= 0);
    }

    void everyWordedType_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("typeText");
        const QString pm = QString(QChar(0x00B1));
        const QString deg = QString(QChar(0x00BA));
        QTest::newRow("A") << "host.velt.test" << 1 << "192.0.2.10"
                           << "A - Address";
        QTest::newRow("NS") << "velt.test" << 2 << "ns1.velt.test"
                            << "NS - Name server";
        QTest::newRow("CNAME") << "www.velt.test" << 5 << "host.velt.test"
                               << "CNAME - Canonical name";
        QTest::newRow("SOA") << "velt.test" << 6
                             << "server: ns1.velt.test" + crlf + "email: hostmaster.velt.test" + crlf +
                                    "serial: 2024010101" + crlf + "refresh: 3600 (1h)" + crlf + "retry: 900 (15m)" +
                                    crlf + "expire: 1209600 (14d)" + crlf + "min ttl: 86400 (1d)"
                             << "SOA - Start of authority";
        QTest::newRow("PTR") << "10.2.0.192.in-addr.arpa" << 12 << "host.velt.test"
                             << "PTR - Domain pointer";
        QTest::newRow("HINFO") << "host.velt.test" << 13 << "cpu: VAX-11/780" + crlf + "os: UNIX" + crlf
                               << "HINFO - Host info";
        QTest::newRow("MX") << "velt.test" << 15 << "preference: 10" + crlf + "exchange: mail.velt.test"
                            << "MX - Mail exchange";
        QTest::newRow("TXT") << "txt3.velt.test" << 16 << "first" + crlf + "second part" + crlf + "third"
                             << "TXT - Text strings";
        QTest::newRow("RP") << "rp.velt.test" << 17 << "email: admin.velt.test" + crlf + "txt domain: info.velt.test"
                            << "RP - Responsible person";
        QTest::newRow("LOC") << "south.velt.test" << 29
                             << "version: 0" + crlf + "size: 20m" + crlf + "horzpre: " + pm + "50m" + crlf +
                                    "vertpre: " + pm + "2.5m" + crlf + "latitude: 33" + deg + " 51' 35.900\" S" + crlf +
                                    "longitude: 151" + deg + " 12' 40.200\" E" + crlf + "altitude: 58m"
                             << "LOC - Location";
        QTest::newRow("AAAA") << "host.velt.test" << 28
                              << "20 01 0D B8 00 00 00 00   ..¸...." + crlf + "00 00 00 00 00 00 00 10  ........" +
                                     crlf + QString(25, ' ')
                              << "AAAA - IPv6 address";
    }
    // Each type's row, then its details window opened by a double click (which copies the row first).
    void everyWordedType() {
        QFETCH(QString, name);
        QFETCH(int, type);
        QFETCH(QString, data);
        QFETCH(QString, typeText);
        QVERIFY(runQuery(name, type, NsdAddress));
        QCOMPARE(lastMessage(), QString());
        QVERIFY(list()->topLevelItemCount() >= 1);
        QTreeWidgetItem* item = list()->topLevelItem(0);
        QCOMPARE(item->text(0), name);
        QCOMPARE(item->text(2), data);
        shoot(m_f->form.get(), QStringLiteral("page-") + QTest::currentDataTag());

        QStringList seen;
        QTimer watcher;
        watcher.setInterval(20); // until the modal window shows up
        watcher.callOnTimeout(this, [&] {
            auto* details = qobject_cast<DNSDetails*>(QApplication::activeModalWidget());
            if (!details)
                return;
            watcher.stop();
            shoot(details, QStringLiteral("details-") + QTest::currentDataTag());
            seen << details->windowTitle() << details->txtName->text() << details->txtType->text()
                 << details->txtClass->text() << details->txtTTL->text() << details->txtData->toPlainText()
                 << QString::number(details->txtName->isReadOnly() && details->txtData->isReadOnly());
            QTest::mouseClick(details->OKButton, Qt::LeftButton);
        });
        m_clipboard.texts.clear();
        list()->setCurrentItem(item);
        watcher.start();
        doubleClick(item);
        QCOMPARE(seen.size(), 7);
        QString plain = data;
        plain.replace(crlf, QStringLiteral("\n"));
        QCOMPARE(seen, (QStringList{"DNS Record details", name, typeText, "IN - Internet", "3600s (1h)", plain, "1"}));
        // The row went to the clipboard first, with the status line and the message.
        QCOMPARE(m_clipboard.texts, QStringList{name + " : " + item->text(1) + " : " + data});
        QCOMPARE(m_f->form->statusText(), QStringLiteral("Data In Row 1 Copied To Clipboard"));
        QVERIFY(lastMessage().startsWith("Data In Row 1" + crlf + crlf + name + " : "));
    }

    void typeOutsideTheTable() {
        // The type box offers only the table's types; a record of another type can come back all
        // the same, e.g. as an additional record. Ask for it through the box's item data.
        page()->DNSQueryType->addItem(QStringLiteral("TYPE200"), 200);
        QVERIFY(runQuery(QStringLiteral("odd.velt.test"), 200, NsdAddress));
        page()->DNSQueryType->removeItem(page()->DNSQueryType->count() - 1);
        QCOMPARE(list()->topLevelItemCount(), 3); // the answer, nsd's NS and its address
        QTreeWidgetItem* item = list()->topLevelItem(0);
        QCOMPARE(item->text(1), QString());
        QStringList seen;
        QTimer watcher;
        watcher.setInterval(20); // until the modal window shows up
        watcher.callOnTimeout(this, [&] {
            if (auto* details = qobject_cast<DNSDetails*>(QApplication::activeModalWidget())) {
                watcher.stop();
                seen << details->txtType->text() << details->txtData->toPlainText();
                details->accept();
            }
        });
        list()->setCurrentItem(item);
        watcher.start();
        doubleClick(item);
        QCOMPARE(seen, (QStringList{" - ", "AB CD EF " + QString(16, ' ') + "«Íï"}));
    }

    void failures_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("message");
        QTest::newRow("NXDOMAIN") << "nothing.velt.test" << 1 << NsdAddress
                                  << "DNS Server Returned An Error: Queried domain does not exist";
        QTest::newRow("name of blanks, sent as is")
            << "   " << 1 << NsdAddress << "DNS Server Returned An Error: Query refused";
        QTest::newRow("nothing listens") << "host.velt.test" << 1 << NobodyAddress
                                         << "Query Failed: Connection refused";
        QTest::newRow("reply that does not parse")
            << "garbage.test" << 1 << BadServerAddress << "Query Failed: No recovery";
        QTest::newRow("typed address without a name")
            << "192.0.2.11" << 12 << NsdAddress << "DNS Server Returned An Error: Queried domain does not exist";
    }
    void failures() {
        QFETCH(QString, name);
        QFETCH(int, type);
        QFETCH(QString, server);
        QFETCH(QString, message);
        QVERIFY(runQuery(name, type, server));
        QCOMPARE(m_f->dialogs.count(QStringLiteral("message")), 1);
        QCOMPARE(lastMessage(), message);
        QCOMPARE(m_f->dialogs.shown.last().icon, Dialogs::Icon::Error);
        QCOMPARE(m_f->dialogs.shown.last().title, QStringLiteral("Velt Network Tools"));
        QCOMPARE(list()->topLevelItemCount(), 0);
        QCOMPARE(m_f->form->statusText(), QStringLiteral("Ready"));
        QVERIFY(page()->DNSQuery->isEnabled() && page()->DNSClear->isEnabled());
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        QVERIFY(m_f->form->ToolsIdle);
    }

    void typedAddressIsQueriedByItsName() {
        QVERIFY(runQuery(QStringLiteral("192.0.2.10"), 1, NsdAddress));
        QCOMPARE(lastMessage(), QString());
        QCOMPARE(list()->topLevelItemCount(), 3); // the answer, nsd's NS and its address
        QCOMPARE(list()->topLevelItem(0)->text(0), QStringLiteral("host.velt.test"));
        QCOMPARE(list()->topLevelItem(0)->text(2), QStringLiteral("192.0.2.10"));
    }

    // An IPv6 server, as typed or by a name that has only an IPv6 address, gives the same rows.
    void ipv6Server_data() {
        QTest::addColumn<QString>("server");
        QTest::newRow("loopback") << "::1";
        QTest::newRow("in brackets") << "[2001:DB8:0::53]";
        QTest::newRow("IPv6-only name") << "ns6.velt";
        QTest::newRow("link-local with its zone") << NsdLinkLocal + u'%' + NsdLinkLocalZone;
    }
    void ipv6Server() {
        QFETCH(QString, server);
        QVERIFY(runQuery(QStringLiteral("host.velt.test"), 1, server));
        QCOMPARE(lastMessage(), QString());
        QCOMPARE(m_f->form->statusText(), QStringLiteral("Ready"));
        QVERIFY(list()->topLevelItemCount() >= 1);
        QCOMPARE(list()->topLevelItem(0)->text(0), QStringLiteral("host.velt.test"));
        QCOMPARE(list()->topLevelItem(0)->text(2), QStringLiteral("192.0.2.10"));
    }

    // A typed IPv6 address asks about its ip6.arpa name.
    void typedIpv6AddressAsksItsReverseName() {
        QVERIFY(runQuery(QStringLiteral("2001:db8::10"), 12, NsdAddress));
        QCOMPARE(lastMessage(), QString());
        QVERIFY(list()->topLevelItemCount() >= 1);
        QCOMPARE(list()->topLevelItem(0)->text(0),
                 QStringLiteral("0.1.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.8.b.d.0.1.0.0.2.ip6.arpa"));
        QCOMPARE(list()->topLevelItem(0)->text(2), QStringLiteral("host.velt.test"));
    }

    void refusedBeforeSending_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("focusOnServer");
        QTest::newRow("empty name") << "" << NsdAddress << "Please Specify A Domain or Hostname To Query For" << false;
        QTest::newRow("server without address")
            << "host.velt.test"
            << "no-such-server.velt.test"
            << "Could Not Get An Address For Server 'no-such-server.velt.test'" << true;
        // No query can leave for a link-local address without the link it is on.
        QTest::newRow("link-local server without its zone")
            << "host.velt.test" << NsdLinkLocal << "Could Not Get An Address For Server 'fe80::53'" << true;
    }
    void refusedBeforeSending() {
        QFETCH(QString, name);
        QFETCH(QString, server);
        QFETCH(QString, message);
        QFETCH(bool, focusOnServer);
        m_f->form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_f->form.get()));
        QVERIFY(runQuery(name, 1, server));
        QCOMPARE(m_f->dialogs.count(QStringLiteral("message")), 1);
        QCOMPARE(lastMessage(), message);
        QCOMPARE(m_f->form->statusText(), QStringLiteral("Query Failed"));
        QVERIFY(page()->DNSQuery->isEnabled() && page()->DNSClear->isEnabled());
        QVERIFY(m_f->form->ToolsIdle);
        if (focusOnServer)
            QCOMPARE(QApplication::focusWidget(), page()->DNSServer);
    }

    // A server that never answers: "Timed out" after the five seconds, and the window lives on
    // meanwhile (status, disabled buttons, hourglass, timers all served).
    void silentServer() {
        m_f->form->HostNameBox->setEditText(QStringLiteral("silent.test"));
        page()->DNSQueryType->setCurrentIndex(0);
        page()->DNSServer->setEditText(BadServerAddress);
        m_f->dialogs.shown.clear();
        QSignalSpy done(page(), &DnsPage::queryFinished);
        int ticks = 0;
        QTimer timer;
        connect(&timer, &QTimer::timeout, this, [&] { ++ticks; });
        timer.start(50);
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(page()->DNSQuery, Qt::LeftButton);
        QTRY_COMPARE(m_f->form->statusText(), QStringLiteral("Sending Query..."));
        QVERIFY(!page()->DNSQuery->isEnabled() && !page()->DNSClear->isEnabled());
        QVERIFY(QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor);
        QVERIFY(!m_f->form->ToolsIdle);
        QVERIFY(done.wait(8000));
        QVERIFY2(clock.elapsed() >= 4900, qPrintable(QString::number(clock.elapsed())));
        QVERIFY2(ticks >= 60, qPrintable(QString::number(ticks)));
        QCOMPARE(lastMessage(), QStringLiteral("Query Failed: Timed out"));
        QCOMPARE(m_f->form->statusText(), QStringLiteral("Ready"));
    }

    void clearKeepsTheResponse() {
        QVERIFY(runQuery(QStringLiteral("velt.test"), 15, NsdAddress));
        QCOMPARE(list()->topLevelItemCount(), 4);
        QTest::mouseClick(page()->DNSClear, Qt::LeftButton);
        QCOMPARE(list()->topLevelItemCount(), 0);
        QCOMPARE(page()->response().Answers().Count(), 1);
        // A double click on the empty list: no copy, no window, no message.
        m_f->dialogs.shown.clear();
        m_clipboard.texts.clear();
        bool windowOpened = false;
        QTimer watcher;
        watcher.setInterval(20); // until the modal window shows up
        watcher.callOnTimeout(this, [&] {
            if (auto* w = QApplication::activeModalWidget()) {
                watcher.stop();
                windowOpened = true;
                w->close();
            }
        });
        watcher.start();
        doubleClick(nullptr);
        page()->openDetails();
        QTest::qWait(50);
        QVERIFY(!windowOpened);
        QVERIFY(m_clipboard.texts.isEmpty());
        QVERIFY(m_f->dialogs.shown.isEmpty());
    }

    // The window closed, or taken down by its owner, while a query waits on a server that never
    // answers: the window waits for the run, the run ends at its deadline, and nothing of the
    // window is touched after it is gone (the sanitizer build sees any such touch).
    void windowGoesDuringQuery_data() {
        QTest::addColumn<bool>("closeFirst");
        QTest::newRow("closed") << true;
        QTest::newRow("destroyed") << false;
    }
    void windowGoesDuringQuery() {
        QFETCH(bool, closeFirst);
        QUdpSocket silent;
        QVERIFY(silent.bind(QHostAddress(SilentAddress), 53));
        m_f.reset(); // one window at a time: each puts its own seams in place
        m_f = std::make_unique<LoadedForm>();
        page()->timeoutMs = 1000;
        m_f->form->HostNameBox->setEditText(QStringLiteral("velt.test"));
        page()->DNSServer->setEditText(SilentAddress);
        QTest::mouseClick(page()->DNSQuery, Qt::LeftButton);
        QTRY_VERIFY(silent.hasPendingDatagrams());
        QCOMPARE(m_f->form->statusText(), QStringLiteral("Sending Query..."));
        if (closeFirst) {
            m_f->form->close();
            QVERIFY(m_f->form->isVisible()); // until the run has ended
            QTRY_VERIFY_WITH_TIMEOUT(!m_f->form->isVisible(), 5000);
            QCOMPARE(m_f->form->runningOperations(), 0);
        }
        m_f.reset();
    }

    // The page itself gone while its query is out: when the answer's deadline passes, the run
    // writes nothing into it and ends.
    void pageGoesDuringQuery() {
        QUdpSocket silent;
        QVERIFY(silent.bind(QHostAddress(SilentAddress), 53));
        BarePageServices services;
        QGroupBox frame;
        auto* bare = new DnsPage(services, &frame, nullptr);
        bare->fillTypeBox();
        bare->timeoutMs = 500;
        services.host.setEditText(QStringLiteral("velt.test"));
        bare->DNSServer->setEditText(SilentAddress);
        bare->DNSQuery->click();
        QTRY_VERIFY(silent.hasPendingDatagrams());
        QCOMPARE(services.running, 1);
        delete bare;
        QTRY_COMPARE_WITH_TIMEOUT(services.running, 0, 5000);
        QCOMPARE(services.context.statuses.last(), QStringLiteral("Sending Query..."));
    }
};

int main(int argc, char** argv) {
    skipReason = enterPrivateNetwork("nameserver 127.0.0.53\noptions timeout:1 attempts:1\n",
                                     "127.0.0.1 localhost\n127.0.0.53 dnsserver.velt\n2001:db8::53 ns6.velt\n");
    QApplication app(argc, argv);
    TstDnsPage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dns_page.moc"
