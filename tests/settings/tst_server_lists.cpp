#include "settings/server_lists.h"
#include "settings/settings_store.h"

#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace velt;

class TestServerLists : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SettingsStore> m_store;

    // A store read back from disk, to be sure the values went through the file.
    SettingsStore& reopened() {
        if (!m_store->flush())
            qFatal("the test store could not be written");
        m_store = std::make_unique<SettingsStore>(m_dir->filePath(QStringLiteral("store.ini")));
        return *m_store;
    }

private slots:
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_store = std::make_unique<SettingsStore>(m_dir->filePath(QStringLiteral("store.ini")));
    }
    void cleanup() {
        m_store.reset();
        m_dir.reset();
    }

    void namesFollowTheListName_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("lastKey");
        QTest::addColumn<QString>("entryKey");
        QTest::newRow("host 0") << "Host" << 0 << "HostServers"
                                << "LastHostServer"
                                << "HostServer00";
        QTest::newRow("dns 5") << "DNS" << 5 << "DNSServers"
                               << "LastDNSServer"
                               << "DNSServer05";
        QTest::newRow("whois 42") << "Whois" << 42 << "WhoisServers"
                                  << "LastWhoisServer"
                                  << "WhoisServer42";
        QTest::newRow("qod 99") << "QOD" << 99 << "QODServers"
                                << "LastQODServer"
                                << "QODServer99";
        QTest::newRow("time 100") << "Time" << 100 << "TimeServers"
                                  << "LastTimeServer"
                                  << "TimeServer100";
    }
    void namesFollowTheListName() {
        QFETCH(QString, list);
        QFETCH(int, position);
        QFETCH(QString, section);
        QFETCH(QString, lastKey);
        QFETCH(QString, entryKey);
        QCOMPARE(serverListSection(list), section);
        QCOMPARE(lastServerKey(list), lastKey);
        QCOMPARE(serverEntryKey(list, position), entryKey);
    }

    void anEmptyStoreGivesTheDefaultText() {
        const ServerList list = LoadServerList(*m_store, HostListName, QStringLiteral("whois.example"));
        QVERIFY(list.entries.isEmpty());
        QCOMPARE(list.currentText, QStringLiteral("whois.example"));
    }

    void aListComesBackAsStored() {
        const ServerList saved{
            {QStringLiteral("alpha.example"), QStringLiteral(" Beta.Example "), QStringLiteral("192.0.2.7")},
            QStringLiteral("  typed.example ")};
        SaveServerList(*m_store, HostListName, saved);
        SettingsStore& store = reopened();
        QCOMPARE(store.read(QStringLiteral("HostServers"), QStringLiteral("LastHostServer")),
                 QStringLiteral("typed.example"));
        QCOMPARE(store.read(QStringLiteral("HostServers"), QStringLiteral("HostServer01")),
                 QStringLiteral(" Beta.Example ")); // entries are kept as the list holds them
        const ServerList loaded = LoadServerList(store, HostListName, QStringLiteral("unused default"));
        QCOMPARE(loaded.entries, saved.entries);
        QCOMPARE(loaded.currentText, QStringLiteral("typed.example"));
    }

    void theCurrentTextNeedNotBeAnEntry() {
        SaveServerList(*m_store, QodListName, {{QStringLiteral("qod.example")}, QStringLiteral("elsewhere.example")});
        const ServerList loaded = LoadServerList(reopened(), QodListName, QString());
        QCOMPARE(loaded.entries, QStringList{QStringLiteral("qod.example")});
        QCOMPARE(loaded.currentText, QStringLiteral("elsewhere.example"));
    }

    void aStoredEmptyTextIsNotReplacedByTheDefault() {
        SaveServerList(*m_store, WhoisListName, {{QStringLiteral("whois.example")}, QStringLiteral("   ")});
        QCOMPARE(LoadServerList(reopened(), WhoisListName, QStringLiteral("whois.default")).currentText, QString());
    }

    void duplicatesCollapseToTheFirstRead_data() {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("case") << QStringList{"Host.Example", "host.example", "HOST.EXAMPLE"}
                              << QStringList{"Host.Example"};
        QTest::newRow("blanks") << QStringList{" host.example", "host.example  ", "host.example"}
                                << QStringList{" host.example"};
        QTest::newRow("mixed with others") << QStringList{"a", "b", " A ", "c", "B"} << QStringList{"a", "b", "c"};
    }
    void duplicatesCollapseToTheFirstRead() {
        QFETCH(QStringList, stored);
        QFETCH(QStringList, expected);
        for (int i = 0; i < stored.size(); ++i)
            m_store->write(QStringLiteral("HostServers"), serverEntryKey(HostListName, i), stored[i]);
        QCOMPARE(LoadServerList(reopened(), HostListName, QString()).entries, expected);
    }

    void entriesAlreadyInTheBoxAreNotRepeated() {
        m_store->write(QStringLiteral("HostServers"), QStringLiteral("HostServer00"), QStringLiteral("KEPT.example"));
        m_store->write(QStringLiteral("HostServers"), QStringLiteral("HostServer01"), QStringLiteral("new.example"));
        const ServerList loaded = LoadServerList(*m_store, HostListName, QString(), {QStringLiteral("kept.example")});
        QCOMPARE(loaded.entries, (QStringList{"kept.example", "new.example"}));
    }

    void gapsAreRestoredInOrder() {
        m_store->write(QStringLiteral("TimeServers"), QStringLiteral("TimeServer05"), QStringLiteral("five"));
        m_store->write(QStringLiteral("TimeServers"), QStringLiteral("TimeServer00"), QStringLiteral("zero"));
        m_store->write(QStringLiteral("TimeServers"), QStringLiteral("TimeServer01"), QStringLiteral("one"));
        QCOMPARE(LoadServerList(reopened(), TimeListName, QString()).entries, (QStringList{"zero", "one", "five"}));
    }

    void blankEntriesAreSkippedButKeepTheirPosition() {
        SaveServerList(*m_store, DnsListName, {{"a", "", "  ", "d"}, QString()});
        SettingsStore& store = reopened();
        QVERIFY(store.contains(QStringLiteral("DNSServers"), QStringLiteral("DNSServer00")));
        QVERIFY(!store.contains(QStringLiteral("DNSServers"), QStringLiteral("DNSServer01")));
        QVERIFY(!store.contains(QStringLiteral("DNSServers"), QStringLiteral("DNSServer02")));
        QCOMPARE(store.read(QStringLiteral("DNSServers"), QStringLiteral("DNSServer03")), QStringLiteral("d"));
        QCOMPARE(LoadServerList(store, DnsListName, QString()).entries, (QStringList{"a", "d"}));
    }

    void aSaveRemovesEntriesDeletedSince() {
        SaveServerList(*m_store, HostListName, {{"a", "b", "c"}, QStringLiteral("a")});
        SaveServerList(*m_store, HostListName, {{"c"}, QString()});
        SettingsStore& store = reopened();
        QVERIFY(!store.contains(QStringLiteral("HostServers"), QStringLiteral("HostServer01")));
        QVERIFY(!store.contains(QStringLiteral("HostServers"), QStringLiteral("HostServer02")));
        QCOMPARE(LoadServerList(store, HostListName, QString()).entries, QStringList{"c"});
    }

    void onlyTheFirstHundredPositionsComeBack() {
        QStringList entries;
        for (int i = 0; i < 120; ++i)
            entries.append(QStringLiteral("host%1.example").arg(i));
        SaveServerList(*m_store, HostListName, {entries, QString()});
        SettingsStore& store = reopened();
        QCOMPARE(store.read(QStringLiteral("HostServers"), QStringLiteral("HostServer119")),
                 QStringLiteral("host119.example"));
        QCOMPARE(store.read(QStringLiteral("HostServers"), QStringLiteral("HostServer100")),
                 QStringLiteral("host100.example"));
        QVERIFY(!store.contains(QStringLiteral("HostServers"), QStringLiteral("HostServer120")));
        const ServerList loaded = LoadServerList(store, HostListName, QString());
        QCOMPARE(loaded.entries, entries.mid(0, 100));
    }

    void listsDoNotTouchEachOther() {
        SaveServerList(*m_store, HostListName, {{"host.example"}, QStringLiteral("host.example")});
        SaveServerList(*m_store, QodListName, {{"qod.example"}, QStringLiteral("qod.example")});
        SaveServerList(*m_store, HostListName, {{}, QString()});
        QCOMPARE(LoadServerList(reopened(), QodListName, QString()).entries, QStringList{"qod.example"});
    }

    void rememberEntry_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("added");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("new, trimmed, at the end")
            << QStringList{"a.example"} << "  b.example  " << true << QStringList{"a.example", "b.example"};
        QTest::newRow("into an empty list") << QStringList{} << "a.example" << true << QStringList{"a.example"};
        QTest::newRow("other letter case")
            << QStringList{"Host.Example"} << "HOST.example" << false << QStringList{"Host.Example"};
        QTest::newRow("entry with blanks")
            << QStringList{" host.example "} << "host.example" << false << QStringList{" host.example "};
        QTest::newRow("blank") << QStringList{"a.example"} << "   " << false << QStringList{"a.example"};
        QTest::newRow("empty") << QStringList{} << "" << false << QStringList{};
    }
    void rememberEntry() {
        QFETCH(QStringList, before);
        QFETCH(QString, text);
        QFETCH(bool, added);
        QFETCH(QStringList, after);
        QCOMPARE(RememberEntry(before, text), added);
        QCOMPARE(before, after);
    }

    void theBuiltInWhoisServers() {
        const QStringList& servers = builtInWhoisServers();
        QCOMPARE(servers.size(), 25);
        QCOMPARE(servers.constFirst(), QStringLiteral("whois.internic.net"));
        const QRegularExpression hostName(QStringLiteral("^[a-z0-9-]+(\\.[a-z0-9-]+)+$"));
        for (const QString& server : servers)
            QVERIFY2(hostName.match(server).hasMatch(), qPrintable(server));
        QCOMPARE(QSet<QString>(servers.begin(), servers.end()).size(), servers.size());
    }

    void theBuiltInTimeServers() {
        const QStringList& servers = builtInTimeServers();
        QCOMPARE(servers.size(), 48);
        const QRegularExpression entry(QStringLiteral("^\\(([^()]+)\\) ([a-z0-9-]+(\\.[a-z0-9-]+)+)$"));
        QList<QPair<QString, int>> groups;
        QStringList hosts;
        for (const QString& server : servers) {
            const QRegularExpressionMatch match = entry.match(server);
            QVERIFY2(match.hasMatch(), qPrintable(server));
            hosts.append(match.captured(2));
            if (groups.isEmpty() || groups.constLast().first != match.captured(1))
                groups.append({match.captured(1), 0});
            ++groups.last().second;
        }
        const QList<QPair<QString, int>> expected{{"USA, California", 5},
                                                  {"USA, Colorado", 3},
                                                  {"USA, District of Columbia", 2},
                                                  {"USA, Delaware", 1},
                                                  {"USA, Massachusetts", 2},
                                                  {"USA, Missouri", 1},
                                                  {"USA, North Carolina", 1},
                                                  {"USA, Ohio", 1},
                                                  {"USA, Pennsylvania", 2},
                                                  {"USA, Texas", 1},
                                                  {"Australia", 5},
                                                  {"Canada", 2},
                                                  {"Switzerland", 1},
                                                  {"Germany", 10},
                                                  {"Hong Kong", 1},
                                                  {"Italy", 2},
                                                  {"Japan", 2},
                                                  {"Mexico", 1},
                                                  {"Netherlands", 1},
                                                  {"Poland", 1},
                                                  {"Sweden", 2},
                                                  {"United Kingdom", 1}};
        QCOMPARE(groups, expected);
        QCOMPARE(QSet<QString>(hosts.begin(), hosts.end()).size(), hosts.size());
    }
};

QTEST_GUILESS_MAIN(TestServerLists)
#include "tst_server_lists.moc"
