#include "reports/report_writer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace velt;

namespace {

// Every umask() call of this process passes here first, so a test sees whether the writer set the
// umask (which every thread of the program shares) even for a moment.
std::atomic<int> umaskCalls{0};

} // namespace

extern "C" mode_t umask(mode_t mask) noexcept {
    ++umaskCalls;
    static const auto real = reinterpret_cast<mode_t (*)(mode_t)>(::dlsym(RTLD_NEXT, "umask"));
    return real(mask);
}

namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestReportWriter : public QObject {
    Q_OBJECT

private slots:
    void replacesAnExistingFileWhole() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ping.txt"));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(10000, 'x'));
        old.close();
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));

        const ReportWriteResult result = writeReportFile(path, "short\r\n");
        QVERIFY(result.ok);
        QCOMPARE(readAll(path), QByteArray("short\r\n"));
        // The replaced file keeps its private permissions.
        const QFile::Permissions kept = QFile::permissions(path);
        QVERIFY(kept.testFlags(QFile::ReadOwner | QFile::WriteOwner));
        QVERIFY(!(kept & (QFile::ReadGroup | QFile::ReadOther)));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"ping.txt"});
    }

    // A new report has the mode of any new file under the user's umask, and the umask is left alone.
    void newFileModeWithoutTouchingTheUmask_data() {
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("mode");
        QTest::newRow("022") << 0022 << 0644;
        QTest::newRow("027") << 0027 << 0640;
        QTest::newRow("077") << 0077 << 0600;
    }
    void newFileModeWithoutTouchingTheUmask() {
        QFETCH(int, mask);
        QFETCH(int, mode);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("whois.txt"));
        const mode_t before = ::umask(mode_t(mask));
        umaskCalls = 0;
        const ReportWriteResult result = writeReportFile(path, "report\r\n");
        const int calls = umaskCalls;
        const mode_t during = ::umask(before);
        QVERIFY(result.ok);
        QCOMPARE(calls, 0);
        QCOMPARE(int(during), mask);
        struct stat written {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &written), 0);
        QCOMPARE(int(written.st_mode & 07777), mode);
        QCOMPARE(readAll(path), QByteArray("report\r\n"));
    }

    void aFolderThatDoesNotExist() {
        QTemporaryDir dir;
        const ReportWriteResult result = writeReportFile(dir.filePath(QStringLiteral("gone/ping.txt")), "x");
        QVERIFY(!result.ok);
        QCOMPARE(result.errorNumber, ENOENT);
        QCOMPARE(result.errorDescription, QStringLiteral("No such file or directory"));
    }

    void aFolderInPlaceOfTheFile() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("report.txt")));
        const ReportWriteResult result = writeReportFile(dir.filePath(QStringLiteral("report.txt")), "x");
        QVERIFY(!result.ok);
        QCOMPARE(result.errorNumber, EISDIR);
    }

    // A full disk: nothing of the report under its name, no stray temporary file, the old file intact.
    void aFullDiskLeavesNoHalfReport() {
        if (::geteuid() != 0)
            QSKIP("Mounting a small tmpfs needs root");
        QTemporaryDir dir;
        const QString mount = dir.filePath(QStringLiteral("small"));
        QVERIFY(QDir().mkpath(mount));
        if (QProcess::execute(QStringLiteral("mount"), {"-t", "tmpfs", "-o", "size=64k", "tmpfs", mount}) != 0)
            QSKIP("This machine cannot mount a tmpfs here");
        const QString path = mount + QStringLiteral("/ping.txt");
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("the old report");
        old.close();

        const ReportWriteResult result = writeReportFile(path, QByteArray(256 * 1024, 'r'));
        QStringList left = QDir(mount).entryList(QDir::Files | QDir::Hidden);
        const QByteArray kept = readAll(path);
        QProcess::execute(QStringLiteral("umount"), {mount});

        QVERIFY(!result.ok);
        QCOMPARE(result.errorNumber, ENOSPC);
        QCOMPARE(left, QStringList{"ping.txt"});
        QCOMPARE(kept, QByteArray("the old report"));
    }

    void anUnwritableFolder() {
        if (::geteuid() == 0)
            QSKIP("Root writes into any folder; run as another user to see this case");
        QTemporaryDir dir;
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        const ReportWriteResult result = writeReportFile(dir.filePath(QStringLiteral("x.txt")), "x");
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!result.ok);
        QCOMPARE(result.errorNumber, EACCES);
    }
};

QTEST_GUILESS_MAIN(TestReportWriter)
#include "tst_report_writer.moc"
