#include "settings/settings_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace velt;

namespace {

const QString Section = QStringLiteral("Settings");

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The permission bits as the system keeps them.
int mode(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return static_cast<int>(info.st_mode & 07777);
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestSettingsStore : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString storePath(const QString& name = QStringLiteral("store.ini")) const { return m_dir.filePath(name); }

private slots:
    void init() { QVERIFY(m_dir.isValid()); }
    void cleanup() {
        // Every test starts from an empty folder.
        QDir dir(m_dir.path());
        for (const QFileInfo& entry : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
            if (entry.isDir() && !entry.isSymLink()) {
                QFile::setPermissions(entry.filePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
                QDir(entry.filePath()).removeRecursively();
            } else {
                QFile::remove(entry.filePath());
            }
        }
    }

    void missingFileGivesDefaults() {
        SettingsStore store(storePath());
        QVERIFY(store.readable());
        QVERIFY(!store.contains(Section, QStringLiteral("PingTimes")));
        QCOMPARE(store.read(Section, QStringLiteral("PingTimes"), QStringLiteral("3")), QStringLiteral("3"));
        QCOMPARE(store.read(QStringLiteral("NoSection"), QStringLiteral("Key")), QString());
        QVERIFY(!QFileInfo::exists(storePath())); // reading never creates the file
    }

    void valuesSurviveTheFile_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << QStringLiteral("www.example.org");
        QTest::newRow("empty") << QString();
        QTest::newRow("blanks around") << QStringLiteral("  host  ");
        QTest::newRow("comma") << QStringLiteral("a, b,c");
        QTest::newRow("semicolon and equals") << QStringLiteral("x;y=z");
        QTest::newRow("quotes and backslash") << QStringLiteral("say \"hi\" C:\\path\\");
        QTest::newRow("at sign first") << QStringLiteral("@Variant(x)");
        QTest::newRow("hash first") << QStringLiteral("#not a comment");
        QTest::newRow("line break") << QStringLiteral("two\nlines");
        QTest::newRow("non-ascii") << QStringLiteral("Zürich – 東京");
    }
    void valuesSurviveTheFile() {
        QFETCH(QString, value);
        {
            SettingsStore store(storePath());
            store.write(Section, QStringLiteral("Value"), value);
            QCOMPARE(store.read(Section, QStringLiteral("Value")), value);
            QVERIFY(store.flush());
        }
        SettingsStore again(storePath());
        QVERIFY(again.contains(Section, QStringLiteral("Value")));
        QCOMPARE(again.read(Section, QStringLiteral("Value"), QStringLiteral("default")), value);
    }

    void sectionsAreSeparate() {
        SettingsStore store(storePath());
        store.write(QStringLiteral("HostServers"), QStringLiteral("HostServer00"), QStringLiteral("a"));
        store.write(QStringLiteral("DNSServers"), QStringLiteral("HostServer00"), QStringLiteral("b"));
        store.deleteSection(QStringLiteral("HostServers"));
        store.deleteSection(QStringLiteral("NeverWritten")); // no error, nothing else goes
        QVERIFY(!store.contains(QStringLiteral("HostServers"), QStringLiteral("HostServer00")));
        QCOMPARE(store.read(QStringLiteral("DNSServers"), QStringLiteral("HostServer00")), QStringLiteral("b"));
        QVERIFY(store.flush());
        SettingsStore again(storePath());
        QVERIFY(!again.contains(QStringLiteral("HostServers"), QStringLiteral("HostServer00")));
        QCOMPARE(again.read(QStringLiteral("DNSServers"), QStringLiteral("HostServer00")), QStringLiteral("b"));
    }

    void writesStayInMemoryUntilFlush() {
        SettingsStore store(storePath());
        store.write(Section, QStringLiteral("PingTimes"), QStringLiteral("9"));
        QVERIFY(!QFileInfo::exists(storePath()));
        QVERIFY(store.flush());
        store.write(Section, QStringLiteral("PingTimes"), QStringLiteral("8"));
        QCOMPARE(SettingsStore(storePath()).read(Section, QStringLiteral("PingTimes")), QStringLiteral("9"));
    }

    void aRewriteOfEqualSizeIsReadBack() {
        // Two saves in the same instant with texts of the same length: the second must be read.
        for (const QString& value : {QStringLiteral("True"), QStringLiteral("Fals"), QStringLiteral("True")}) {
            SettingsStore store(storePath());
            store.write(Section, QStringLiteral("ScanLocalPorts"), value);
            QVERIFY(store.flush());
            QCOMPARE(SettingsStore(storePath()).read(Section, QStringLiteral("ScanLocalPorts")), value);
        }
    }

    void fileAndNewFolderAreTheUsersAlone() {
        const QString path = m_dir.filePath(QStringLiteral("Velt/Velt Network Tools.ini"));
        SettingsStore store(path);
        store.write(Section, QStringLiteral("PingText"), QStringLiteral("secret"));
        QVERIFY(store.flush());
        QCOMPARE(mode(path), 0600);
        QCOMPARE(mode(m_dir.filePath(QStringLiteral("Velt"))), 0700);
        // Only the settings file is left in the folder: no scratch or lock files.
        QCOMPARE(QDir(m_dir.filePath(QStringLiteral("Velt")))
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{QStringLiteral("Velt Network Tools.ini")});
    }

    void anOpenFileIsMadePrivate() {
        QVERIFY(writeFile(storePath(), "[Settings]\nPingTimes=4\n"));
        QVERIFY(QFile::setPermissions(storePath(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
        SettingsStore store(storePath());
        QCOMPARE(store.read(Section, QStringLiteral("PingTimes")), QStringLiteral("4"));
        QVERIFY(store.flush());
        QCOMPARE(mode(storePath()), 0600);
        // An existing folder that the store did not make keeps its permissions.
        QVERIFY(QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                        QFile::ReadGroup | QFile::ExeGroup));
        QVERIFY(store.flush());
        QCOMPARE(mode(m_dir.path()), 0750);
        QVERIFY(QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    void flushFailsWhenTheFolderCannotBeMade() {
        // A regular file where the folder should be: no one, not even the administrator, can write.
        QVERIFY(writeFile(m_dir.filePath(QStringLiteral("blocker")), "not a folder"));
        const QString path = m_dir.filePath(QStringLiteral("blocker/Velt/Velt Network Tools.ini"));
        SettingsStore store(path);
        QVERIFY(store.readable());
        store.write(Section, QStringLiteral("PingTimes"), QStringLiteral("5"));
        QVERIFY(!store.flush());
        QCOMPARE(readFile(m_dir.filePath(QStringLiteral("blocker"))), QByteArray("not a folder"));
        // The values are still there for the rest of the run.
        QCOMPARE(store.read(Section, QStringLiteral("PingTimes")), QStringLiteral("5"));
    }

    void flushFailureLeavesTheOldFile() {
        if (::geteuid() == 0)
            QSKIP("folder permissions do not stop the administrator; covered by the folder-is-a-file case");
        const QString folder = m_dir.filePath(QStringLiteral("locked"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/store.ini");
        QVERIFY(writeFile(path, "[Settings]\nPingTimes=4\n"));
        SettingsStore store(path);
        store.write(Section, QStringLiteral("PingTimes"), QStringLiteral("6"));
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        QVERIFY(!store.flush());
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QCOMPARE(readFile(path), QByteArray("[Settings]\nPingTimes=4\n"));
    }

    void aFolderInPlaceOfTheFileIsUnreadable() {
        QVERIFY(QDir().mkpath(storePath()));
        SettingsStore store(storePath());
        QVERIFY(!store.readable());
        QCOMPARE(store.read(Section, QStringLiteral("LastButton"), QStringLiteral("1")), QStringLiteral("1"));
        store.write(Section, QStringLiteral("LastButton"), QStringLiteral("4"));
        QVERIFY(!store.flush());
        QVERIFY(QFileInfo(storePath()).isDir());
    }

    void aDamagedFileGivesWhatCanBeRead() {
        QByteArray bytes("[Settings]\nPingTimes=7\n");
        bytes += QByteArray("\x00\x01\xff\xfe garbage \x7f\n", 14);
        bytes += "[broken\n=\n[[]]\nno equals sign here\n";
        QVERIFY(writeFile(storePath(), bytes));
        SettingsStore store(storePath());
        QVERIFY(store.readable());
        QCOMPARE(store.read(Section, QStringLiteral("PingTimes")), QStringLiteral("7"));
        // The next save replaces the damage with a clean file of the values.
        store.write(Section, QStringLiteral("PingText"), QStringLiteral("PING"));
        QVERIFY(store.flush());
        SettingsStore again(storePath());
        QCOMPARE(again.read(Section, QStringLiteral("PingTimes")), QStringLiteral("7"));
        QCOMPARE(again.read(Section, QStringLiteral("PingText")), QStringLiteral("PING"));
        QVERIFY(!readFile(storePath()).contains("garbage"));
    }

    // Names the file can hold but a save could not write back as they are (a section of "\\" is
    // read as "/"): such an entry is damage, and keeping it would make each save change the file.
    void namesThatCannotBeWrittenBackAreDropped_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("saved");
        const QByteArray kept("[Settings]\nPingTimes=7\n");
        QTest::newRow("slash section, empty key") << QByteArray("=le\n[\\]\n=1\n") << kept;
        QTest::newRow("slash section, named key")
            << QByteArray("Key=le\n[\\]\nKey=1\n") << QByteArray("[General]\nKey=le\n\n") + kept;
        QTest::newRow("section ending in slash") << QByteArray("[Settings\\]\nPingTimes=1\n") << kept;
        QTest::newRow("double slash in section") << QByteArray("[a\\\\b]\nx=1\n") << kept;
    }
    void namesThatCannotBeWrittenBackAreDropped() {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, saved);
        QVERIFY(writeFile(storePath(), bytes + "[Settings]\nPingTimes=7\n"));
        {
            SettingsStore store(storePath());
            QVERIFY(store.readable());
            QVERIFY(store.flush());
        }
        QCOMPARE(readFile(storePath()), saved);
        SettingsStore again(storePath());
        QVERIFY(again.flush());
        QCOMPARE(readFile(storePath()), saved);
    }

    // A save that would write the very bytes the file holds leaves the file alone (the window saves
    // its version at every start); any difference in text or in who may read it replaces the file.
    void sameTextLeavesTheFile_data() {
        QTest::addColumn<QByteArray>("original");
        QTest::addColumn<int>("originalMode");
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("replaced");
        const QByteArray clean("[Other]\nA=1\n\n[Settings]\nProdVer=V1\n");
        QTest::newRow("nothing changed") << clean << 0600 << "" << false;
        QTest::newRow("the same value again") << clean << 0600 << "same" << false;
        QTest::newRow("a new value") << clean << 0600 << "value" << true;
        QTest::newRow("a section removed") << clean << 0600 << "section" << true;
        QTest::newRow("readable by others") << clean << 0644 << "" << true;
        QTest::newRow("edited by hand") << QByteArray("; note\n") + clean << 0600 << "" << true;
    }
    void sameTextLeavesTheFile() {
        QFETCH(QByteArray, original);
        QFETCH(int, originalMode);
        QFETCH(QString, change);
        QFETCH(bool, replaced);
        QVERIFY(writeFile(storePath(), original));
        QCOMPARE(::chmod(QFile::encodeName(storePath()).constData(), mode_t(originalMode)), 0);
        struct stat before {};
        QCOMPARE(::stat(QFile::encodeName(storePath()).constData(), &before), 0);
        SettingsStore store(storePath());
        if (change == QLatin1String("same"))
            store.write(Section, QStringLiteral("ProdVer"), QStringLiteral("V1"));
        else if (change == QLatin1String("value"))
            store.write(Section, QStringLiteral("ProdVer"), QStringLiteral("V2"));
        else if (change == QLatin1String("section"))
            store.deleteSection(QStringLiteral("Other"));
        QVERIFY(store.flush());
        struct stat after {};
        QCOMPARE(::stat(QFile::encodeName(storePath()).constData(), &after), 0);
        // A replaced file is a new file (written beside, then renamed over the old one).
        QCOMPARE(after.st_ino != before.st_ino, replaced);
        QCOMPARE(mode(storePath()), 0600);
        SettingsStore again(storePath());
        QCOMPARE(again.read(Section, QStringLiteral("ProdVer")), store.read(Section, QStringLiteral("ProdVer")));
        QCOMPARE(again.contains(QStringLiteral("Other"), QStringLiteral("A")),
                 store.contains(QStringLiteral("Other"), QStringLiteral("A")));
    }

    void twoStoresAreIndependent() {
        SettingsStore first(storePath(QStringLiteral("first.ini")));
        SettingsStore second(storePath(QStringLiteral("second.ini")));
        first.write(Section, QStringLiteral("PingTimes"), QStringLiteral("12"));
        QVERIFY(first.flush());
        QVERIFY(!second.contains(Section, QStringLiteral("PingTimes")));
        QVERIFY(!SettingsStore(storePath(QStringLiteral("second.ini"))).contains(Section, QStringLiteral("PingTimes")));
    }
};

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settings_store.moc"
