#include "core/app_info.h"
#include "dns/dns_page.h"
#include "icmp/ipscan_page.h"
#include "icmp/ping_page.h"
#include "icmp/traceroute_page.h"
#include "loaded_form.h"
#include "portscan/portscan_page.h"
#include "query/finger_page.h"
#include "query/timequote_page.h"
#include "query/whois_page.h"
#include "scripted_dialogs.h"
#include "settings/server_lists.h"
#include "settings/settings_store.h"
#include "shell/main_window.h"
#include "widgets/combo_lists.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <list>
#include <memory>

using namespace velt;

namespace {

const QString Settings = QStringLiteral("Settings");

using Window = LoadedForm;

void setEntries(QComboBox* box, const QStringList& entries, const QString& text) {
    box->clear();
    box->addItems(entries);
    box->setEditText(text);
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestSettingsWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    ScriptedDialogs m_dialogs;
    std::list<Window> m_windows;

    QString storePath(const QString& user = QStringLiteral("user")) const {
        return m_dir->filePath(user + QStringLiteral("/Velt/Velt Network Tools.ini"));
    }

    // A program start: the user's store is read from disk, the window is made and loaded.
    Window& start(const QString& path) { return m_windows.emplace_back(path, &m_dialogs); }
    Window& start() { return start(storePath()); }

    // A normal end of the program.
    static void stop(Window& window) {
        window.activate();
        window.form->close();
    }

    static void fillEveryValue(Window& w) {
        setEntries(w.form->HostNameBox, {"alpha.example", "Beta.example"}, "  typed.example  ");
        setEntries(w.dns()->DNSServer, {"192.0.2.53", "198.51.100.53"}, "198.51.100.53");
        setEntries(w.whois()->WhoisServer, {"whois.example.net", "whois.test"}, "whois.test");
        setEntries(w.timeQuote()->QODServer, {"qod.example"}, "qod.example");
        setEntries(w.timeQuote()->TimeServer, {"(Here) time.example", "(There) clock.example"}, "");
        w.whois()->WhoisDomain->setText("example.org");
        w.form->ipScanPage->StartIP->setText("192.0.2.1");
        w.form->ipScanPage->EndIP->setText("20");
        w.form->traceroutePage->ResolveHosts->setChecked(true);
        w.ping()->PingTimes->setText("5");
        w.ping()->PingText->setText("HELLO THERE");
        w.ping()->PingDelay->setText("2");
        w.form->fingerPage->FingerQuery->setText("someone@example.org");
        w.scan()->ScanBeginPort->setText("20");
        w.scan()->ScanEndPort->setText("30");
        w.scan()->PortScanIP->setText("192.0.2.9");
        w.scan()->ScanRemotePorts->setChecked(true);
        w.scan()->PScanMS->setText("250");
        w.form->SelectPage(7);
    }

private slots:
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_dialogs = {};
        setDialogs(&m_dialogs);
    }
    void cleanup() {
        m_windows.clear();
        setDialogs(nullptr);
        setSettingsStore(nullptr);
        m_dir.reset();
    }

    void aFirstStartShowsTheDefaults() {
        Window& w = start();
        QCOMPARE(w.form->visiblePage(), 1);
        QCOMPARE(w.form->LastButton, 1);
        QCOMPARE(w.ping()->PingTimes->text(), QStringLiteral("3"));
        QCOMPARE(w.ping()->PingText->text(), QStringLiteral("PING"));
        QCOMPARE(w.ping()->PingDelay->text(), QStringLiteral("0"));
        QCOMPARE(w.scan()->ScanBeginPort->text(), QStringLiteral("1"));
        QCOMPARE(w.scan()->ScanEndPort->text(), QStringLiteral("65530"));
        QCOMPARE(w.scan()->PScanMS->text(), QStringLiteral("500"));
        QVERIFY(w.scan()->ScanLocalPorts->isChecked());
        QVERIFY(!w.scan()->ScanRemotePorts->isChecked());
        QVERIFY(!w.scan()->PortScanIP->isEnabled());
        QCOMPARE(w.form->traceroutePage->ResolveHosts->text(),
                 QStringLiteral("Attempt To Resolve Hostnames From IP Addresses"));
        QVERIFY(!w.form->traceroutePage->ResolveHosts->isChecked());
        for (const QLineEdit* empty : {w.whois()->WhoisDomain, w.form->ipScanPage->StartIP, w.form->ipScanPage->EndIP,
                                       w.form->fingerPage->FingerQuery, w.scan()->PortScanIP})
            QVERIFY2(empty->text().isEmpty(), qPrintable(empty->objectName()));

        QCOMPARE(comboEntries(w.whois()->WhoisServer), builtInWhoisServers());
        QCOMPARE(w.whois()->WhoisServer->currentText(), builtInWhoisServers().constFirst());
        QCOMPARE(comboEntries(w.timeQuote()->TimeServer), builtInTimeServers());
        QCOMPARE(w.timeQuote()->TimeServer->currentText(), QString());
        for (const QComboBox* empty : {w.form->HostNameBox, w.timeQuote()->QODServer}) {
            QCOMPARE(empty->count(), 0);
            QCOMPARE(empty->currentText(), QString());
        }
        // No stored DNS servers: the machine's own fill the box, the first one chosen.
        QStringList system;
        for (const quint32 address : DnsResolver().SystemServers())
            system << DnsAddressConverter().AddressToText(address);
        QCOMPARE(comboEntries(w.dns()->DNSServer), system);
        QCOMPARE(w.dns()->DNSServer->currentText(), system.value(0));
        // Only the title is written at start.
        QCOMPARE(w.store->read(Settings, "ProdVer"), w.form->AppTitle);
        const SettingsStore onDisk(storePath());
        QCOMPARE(onDisk.read(Settings, "ProdVer"), w.form->AppTitle);
        QVERIFY(!onDisk.contains(Settings, "PingTimes"));
        QVERIFY(!onDisk.contains(Settings, "LastButton"));
    }

    void everyValueSurvivesARestart() {
        Window& first = start();
        fillEveryValue(first);
        stop(first);
        QVERIFY(!first.form->isVisible());
        QCOMPARE(m_dialogs.shown.size(), 0);

        Window& w = start();
        QCOMPARE(w.form->visiblePage(), 7);
        QCOMPARE(w.form->LastButton, 7);
        QCOMPARE(comboEntries(w.form->HostNameBox), (QStringList{"alpha.example", "Beta.example"}));
        QCOMPARE(w.form->HostNameBox->currentText(), QStringLiteral("typed.example"));
        QCOMPARE(comboEntries(w.dns()->DNSServer), (QStringList{"192.0.2.53", "198.51.100.53"}));
        // The DNS server box then selects its first entry, whatever text was shown last.
        QCOMPARE(w.dns()->DNSServer->currentText(), QStringLiteral("192.0.2.53"));
        QCOMPARE(comboEntries(w.whois()->WhoisServer), (QStringList{"whois.example.net", "whois.test"}));
        QCOMPARE(w.whois()->WhoisServer->currentText(), QStringLiteral("whois.test"));
        QCOMPARE(comboEntries(w.timeQuote()->QODServer), QStringList{"qod.example"});
        QCOMPARE(w.timeQuote()->QODServer->currentText(), QStringLiteral("qod.example"));
        QCOMPARE(comboEntries(w.timeQuote()->TimeServer),
                 (QStringList{"(Here) time.example", "(There) clock.example"}));
        QCOMPARE(w.timeQuote()->TimeServer->currentText(), QString());
        QCOMPARE(w.whois()->WhoisDomain->text(), QStringLiteral("example.org"));
        QCOMPARE(w.form->ipScanPage->StartIP->text(), QStringLiteral("192.0.2.1"));
        QCOMPARE(w.form->ipScanPage->EndIP->text(), QStringLiteral("20"));
        QVERIFY(w.form->traceroutePage->ResolveHosts->isChecked());
        QCOMPARE(w.ping()->PingTimes->text(), QStringLiteral("5"));
        QCOMPARE(w.ping()->PingText->text(), QStringLiteral("HELLO THERE"));
        QCOMPARE(w.ping()->PingDelay->text(), QStringLiteral("2"));
        QCOMPARE(w.form->fingerPage->FingerQuery->text(), QStringLiteral("someone@example.org"));
        QCOMPARE(w.scan()->ScanBeginPort->text(), QStringLiteral("20"));
        QCOMPARE(w.scan()->ScanEndPort->text(), QStringLiteral("30"));
        QCOMPARE(w.scan()->PortScanIP->text(), QStringLiteral("192.0.2.9"));
        QVERIFY(w.scan()->ScanRemotePorts->isChecked());
        QVERIFY(!w.scan()->ScanLocalPorts->isChecked());
        QVERIFY(w.scan()->PortScanIP->isEnabled());
        QCOMPARE(w.scan()->PScanMS->text(), QStringLiteral("250"));

        // The text forms in the store.
        QCOMPARE(w.store->read(Settings, "LastButton"), QStringLiteral("7"));
        QCOMPARE(w.store->read(Settings, "ResolveHosts"), QStringLiteral("1"));
        QCOMPARE(w.store->read(Settings, "ScanLocalPorts"), QStringLiteral("False"));
        QCOMPARE(w.store->read(Settings, "ScanRemotePorts"), QStringLiteral("True"));
        QCOMPARE(w.store->read("HostServers", "HostServer01"), QStringLiteral("Beta.example"));
    }

    void defaultsAreStoredInTheirTextForms() {
        stop(start());
        const SettingsStore store(storePath());
        QCOMPARE(store.read(Settings, "LastButton"), QStringLiteral("1"));
        QCOMPARE(store.read(Settings, "ResolveHosts"), QStringLiteral("0"));
        QCOMPARE(store.read(Settings, "ScanLocalPorts"), QStringLiteral("True"));
        QCOMPARE(store.read(Settings, "ScanRemotePorts"), QStringLiteral("False"));
        QCOMPARE(store.read(Settings, "ScanEndPort"), QStringLiteral("65530"));
        QCOMPARE(store.read("WhoisServers", "LastWhoisServer"), builtInWhoisServers().constFirst());
        QCOMPARE(store.read("TimeServers", "TimeServer47"), builtInTimeServers().constLast());
        QVERIFY(store.contains("HostServers", "LastHostServer"));
    }

    void valuesAreStoredTrimmedWhileTheFieldsKeepTheirBlanks() {
        Window& w = start();
        w.ping()->PingText->setText("  HELLO  ");
        w.scan()->PScanMS->setText(" 250 ");
        w.form->HostNameBox->setEditText("  typed.example ");
        w.form->SaveSettings();
        QCOMPARE(w.ping()->PingText->text(), QStringLiteral("  HELLO  "));
        QCOMPARE(w.scan()->PScanMS->text(), QStringLiteral(" 250 "));
        QCOMPARE(w.form->HostNameBox->currentText(), QStringLiteral("  typed.example "));
        const SettingsStore store(storePath());
        QCOMPARE(store.read(Settings, "PingText"), QStringLiteral("HELLO"));
        QCOMPARE(store.read(Settings, "PScanMS"), QStringLiteral("250"));
        QCOMPARE(store.read("HostServers", "LastHostServer"), QStringLiteral("typed.example"));
    }

    void theTitleIsStoredAtEveryStart() {
        QDir().mkpath(QFileInfo(storePath()).absolutePath());
        QVERIFY(writeFile(storePath(), "[Settings]\nProdVer=Velt Network Tools (V1.0.000)\n"));
        Window& w = start();
        QVERIFY(w.form->AppTitle.startsWith(QStringLiteral("Velt Network Tools (V")));
        QCOMPARE(w.store->read(Settings, "ProdVer"), w.form->AppTitle);
        stop(w);
        QCOMPARE(SettingsStore(storePath()).read(Settings, "ProdVer"), w.form->AppTitle);
    }

    void eachUserHasTheirOwnValues() {
        Window& first = start(storePath("first"));
        fillEveryValue(first);
        stop(first);
        Window& second = start(storePath("second"));
        QCOMPARE(second.form->visiblePage(), 1);
        QCOMPARE(second.ping()->PingTimes->text(), QStringLiteral("3"));
        QCOMPARE(second.form->HostNameBox->count(), 0);
        QCOMPARE(comboEntries(second.whois()->WhoisServer), builtInWhoisServers());
        stop(second);
        QCOMPARE(start(storePath("first")).ping()->PingTimes->text(), QStringLiteral("5"));
    }

    void theExtraDnsServersAreKept() {
        QDir().mkpath(QFileInfo(storePath()).absolutePath());
        QVERIFY(writeFile(storePath(), "[Settings]\nDNSServer00=192.0.2.1\nDNSServer20=192.0.2.20\n"));
        stop(start());
        const SettingsStore store(storePath());
        QCOMPARE(store.read(Settings, "DNSServer00"), QStringLiteral("192.0.2.1"));
        QCOMPARE(store.read(Settings, "DNSServer20"), QStringLiteral("192.0.2.20"));
    }

    void emptiedListsComeBackBuiltIn() {
        Window& first = start();
        setEntries(first.whois()->WhoisServer, {}, "whois.mine.example");
        setEntries(first.timeQuote()->TimeServer, {}, "");
        setEntries(first.form->HostNameBox, {}, "");
        stop(first);
        Window& w = start();
        QCOMPARE(comboEntries(w.whois()->WhoisServer), builtInWhoisServers());
        QCOMPARE(w.whois()->WhoisServer->currentText(), QStringLiteral("whois.mine.example"));
        QCOMPARE(comboEntries(w.timeQuote()->TimeServer), builtInTimeServers());
        QCOMPARE(w.timeQuote()->TimeServer->currentText(), QString());
        QCOMPARE(w.form->HostNameBox->count(), 0);
    }

    void aCurrentTextOutsideTheListIsRestored() {
        Window& first = start();
        setEntries(first.timeQuote()->QODServer, {"qod.example"}, "other.example");
        stop(first);
        Window& w = start();
        QCOMPARE(comboEntries(w.timeQuote()->QODServer), QStringList{"qod.example"});
        QCOMPARE(w.timeQuote()->QODServer->currentText(), QStringLiteral("other.example"));
    }

    void unusableValuesGiveUsableOnes_data() {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("resolve");
        QTest::addColumn<bool>("remote");
        QTest::newRow("LastButton abc") << QByteArray("LastButton=abc") << 1 << false << false;
        QTest::newRow("LastButton 10") << QByteArray("LastButton=10") << 1 << false << false;
        QTest::newRow("LastButton 12") << QByteArray("LastButton=12") << 1 << false << false;
        QTest::newRow("LastButton 99") << QByteArray("LastButton=99") << 1 << false << false;
        QTest::newRow("LastButton empty") << QByteArray("LastButton=") << 1 << false << false;
        QTest::newRow("LastButton 5") << QByteArray("LastButton=5") << 5 << false << false;
        QTest::newRow("ResolveHosts yes") << QByteArray("ResolveHosts=yes") << 1 << false << false;
        QTest::newRow("ResolveHosts 1") << QByteArray("ResolveHosts=1") << 1 << true << false;
        QTest::newRow("scan kinds both true")
            << QByteArray("ScanLocalPorts=True\nScanRemotePorts=true") << 1 << false << true;
        QTest::newRow("scan kinds both false")
            << QByteArray("ScanLocalPorts=False\nScanRemotePorts=False") << 1 << false << false;
        QTest::newRow("scan kind maybe") << QByteArray("ScanLocalPorts=maybe\nScanRemotePorts=perhaps") << 1 << false
                                         << false;
    }
    void unusableValuesGiveUsableOnes() {
        QFETCH(QByteArray, settings);
        QFETCH(int, page);
        QFETCH(bool, resolve);
        QFETCH(bool, remote);
        QDir().mkpath(QFileInfo(storePath()).absolutePath());
        QVERIFY(writeFile(storePath(), "[Settings]\n" + settings + "\nPingTimes=abc\n"));
        Window& w = start();
        QCOMPARE(w.form->visiblePage(), page);
        QCOMPARE(w.form->traceroutePage->ResolveHosts->isChecked(), resolve);
        QCOMPARE(w.scan()->ScanRemotePorts->isChecked(), remote);
        QCOMPARE(w.scan()->ScanLocalPorts->isChecked(), !remote);
        QCOMPARE(w.scan()->PortScanIP->isEnabled(), remote);
        // A text where a number belongs stays in its field for the tool to judge.
        QCOMPARE(w.ping()->PingTimes->text(), QStringLiteral("abc"));
    }

    void aDamagedOrUnreadableStoreStartsWithDefaults_data() {
        QTest::addColumn<bool>("folderInPlace");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("binary junk") << false << QByteArray("\x00\x01\x02\xff\xfe[\n=\n\x7f[[", 12);
        QTest::newRow("broken sections") << false
                                         << QByteArray(
                                                "[Settings\nLastButton=abc\n[HostServers]]\n=x\nHostServer00\n[\n");
        QTest::newRow("a folder in place of the file") << true << QByteArray();
    }
    void aDamagedOrUnreadableStoreStartsWithDefaults() {
        QFETCH(bool, folderInPlace);
        QFETCH(QByteArray, content);
        if (folderInPlace) {
            QVERIFY(QDir().mkpath(storePath()));
        } else {
            QDir().mkpath(QFileInfo(storePath()).absolutePath());
            QVERIFY(writeFile(storePath(), content));
        }
        Window& w = start();
        QCOMPARE(w.form->visiblePage(), 1);
        QCOMPARE(w.ping()->PingTimes->text(), QStringLiteral("3"));
        QCOMPARE(comboEntries(w.whois()->WhoisServer), builtInWhoisServers());
        QCOMPARE(comboEntries(w.timeQuote()->TimeServer), builtInTimeServers());
    }

    void aStoreThatCannotBeWrittenIsReportedOnceAndTheProgramEnds() {
        QDir().mkpath(m_dir->filePath("blocked"));
        QVERIFY(writeFile(m_dir->filePath("blocked/Velt"), "a file where the folder should be"));
        Window& w = start(m_dir->filePath("blocked/Velt/Velt Network Tools.ini"));
        stop(w);
        QVERIFY(!w.form->isVisible());
        QCOMPARE(m_dialogs.shown.size(), 1);
        const ScriptedDialogs::Shown& shown = m_dialogs.shown.constFirst();
        QCOMPARE(shown.kind, QStringLiteral("message"));
        QCOMPARE(shown.title, QStringLiteral("Velt Network Tools"));
        QCOMPARE(shown.icon, Dialogs::Icon::Warning);
        QVERIFY2(shown.text.contains(m_dir->filePath("blocked/Velt/Velt Network Tools.ini")), qPrintable(shown.text));
        QVERIFY(shown.text.contains("could not be saved"));
        w.form->close();
        w.form->Form_Unload();
        QCOMPARE(m_dialogs.shown.size(), 1);
    }

    void nothingIsWrittenWithoutANormalEnd() {
        Window& w = start();
        w.ping()->PingTimes->setText("9");
        m_windows.clear(); // the program ends without its unload step
        // Only the title written at start is there.
        const SettingsStore onDisk(storePath());
        QCOMPARE(onDisk.read(Settings, "ProdVer"), makeAppTitle(ProductName, appVersion()));
        QVERIFY(!onDisk.contains(Settings, "PingTimes"));
        QVERIFY(!onDisk.contains(Settings, "LastButton"));
        QVERIFY(!onDisk.contains(QStringLiteral("WhoisServers"), "LastWhoisServer"));
    }

    void rememberEntryAddsTheTypedText() {
        Window& w = start();
        QComboBox* box = w.form->HostNameBox;
        box->setEditText("  host.example  ");
        rememberComboEntry(box);
        QCOMPARE(comboEntries(box), QStringList{"host.example"});
        QCOMPARE(box->currentText(), QStringLiteral("  host.example  "));
        box->setEditText("HOST.EXAMPLE");
        rememberComboEntry(box);
        box->setEditText("   ");
        rememberComboEntry(box);
        QCOMPARE(comboEntries(box), QStringList{"host.example"});
        box->setEditText("other.example");
        rememberComboEntry(box);
        QCOMPARE(comboEntries(box), (QStringList{"host.example", "other.example"}));
        QCOMPARE(box->currentText(), QStringLiteral("other.example"));
    }
};

QTEST_MAIN(TestSettingsWindow)
#include "tst_settings_window.moc"
