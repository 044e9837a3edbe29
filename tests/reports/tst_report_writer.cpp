#include "reports/report_writer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace velt;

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
