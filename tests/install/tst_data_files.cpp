#include "platform/data_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace velt;

// The help page is looked for beside the program (build folder), then in the prefix's share/veltnt
// (installed), then below the XDG data folders. Each case lays out a small tree of real files.
class TestDataFiles : public QObject {
    Q_OBJECT

private:
    static void makeFile(const QString& path) {
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

private slots:
    void findsTheFirstPlaceThatHasIt_data() {
        QTest::addColumn<QStringList>("files"); // below the temporary root
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QString>("expected");
        const QString beside = QStringLiteral("prefix/bin/veltnt.html");
        const QString installed = QStringLiteral("prefix/share/veltnt/veltnt.html");
        const QString xdg = QStringLiteral("xdg/veltnt/veltnt.html");
        QTest::newRow("build folder") << QStringList{beside} << QStringList{} << beside;
        QTest::newRow("installed") << QStringList{installed} << QStringList{} << installed;
        QTest::newRow("beside wins over installed") << QStringList{installed, beside} << QStringList{} << beside;
        QTest::newRow("installed wins over xdg") << QStringList{xdg, installed} << QStringList{} << installed;
        QTest::newRow("xdg data folder") << QStringList{xdg} << QStringList{} << xdg;
        QTest::newRow("a folder of that name is no file") << QStringList{xdg} << QStringList{beside, installed} << xdg;
        QTest::newRow("nowhere: the path beside the program") << QStringList{} << QStringList{} << beside;
    }
    void findsTheFirstPlaceThatHasIt() {
        QFETCH(QStringList, files);
        QFETCH(QStringList, folders);
        QFETCH(QString, expected);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("prefix/bin")));
        for (const QString& file : files)
            makeFile(root.filePath(file));
        for (const QString& folder : folders)
            QVERIFY(QDir(root.path()).mkpath(folder));
        const QStringList dataDirs{root.filePath(QStringLiteral("empty")), root.filePath(QStringLiteral("xdg"))};
        QCOMPARE(findDataFile(QStringLiteral("veltnt.html"), root.filePath(QStringLiteral("prefix/bin")), dataDirs),
                 root.filePath(expected));
    }
};

QTEST_GUILESS_MAIN(TestDataFiles)
#include "tst_data_files.moc"
