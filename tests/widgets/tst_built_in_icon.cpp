// The window's own icons: every drawing has its rendered sizes, an icon gives each size it is
// shown at without scaling, and names that are not icons give nothing.
#include "widgets/built_in_icon.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTest>

using velt::ui::builtInIcon;

class TestBuiltInIcon : public QObject {
    Q_OBJECT

private slots:
    void shownSizes_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("shown");
        QTest::newRow("tool bar") << "tb_dns" << QSize(24, 24);
        QTest::newRow("latency row") << "lat16" << QSize(16, 16);
        QTest::newRow("DNS section row") << "dns_additional" << QSize(16, 16);
        QTest::newRow("32-pixel button") << "btn_exit" << QSize(26, 26);
        QTest::newRow("34-pixel button") << "btn_getqod" << QSize(28, 28);
        QTest::newRow("logo") << "logo" << QSize(38, 38);
        QTest::newRow("banner, not square") << "banner" << QSize(300, 36);
        QTest::newRow("window icon") << "app" << QSize(16, 16);
        QTest::newRow("About window") << "app" << QSize(64, 64);
    }
    void shownSizes() {
        QFETCH(QString, name);
        QFETCH(QSize, shown);
        const QIcon icon = builtInIcon(name);
        QVERIFY(!icon.isNull());
        // Drawn at the size shown and at twice it, neither scaled from another size.
        for (const QSize size : {shown, shown * 2}) {
            QVERIFY2(icon.availableSizes().contains(size), qPrintable(name));
            const QImage image = icon.pixmap(size, 1.0).toImage();
            QCOMPARE(image.size(), size);
            QCOMPARE(image,
                     QImage(QStringLiteral(":/icons/%1/%2x%3.png").arg(name).arg(size.width()).arg(size.height()))
                         .convertToFormat(image.format()));
        }
    }

    void disabledIsDerivedFromTheSameSize() {
        // The tool bar's buttons are disabled while a tool runs: grey, not the normal picture.
        const QIcon icon = builtInIcon(QStringLiteral("tb_ping"));
        const QImage normal = icon.pixmap(QSize(24, 24), 1.0).toImage();
        const QImage disabled = icon.pixmap(QSize(24, 24), 1.0, QIcon::Disabled).toImage();
        QCOMPARE(disabled.size(), QSize(24, 24));
        QVERIFY(disabled.convertToFormat(normal.format()) != normal);
        // A size between two rendered ones comes from the larger, scaled down, never up.
        QCOMPARE(icon.pixmap(QSize(36, 36), 1.0).size(), QSize(36, 36));
        QCOMPARE(icon.actualSize(QSize(100, 100)), QSize(48, 48));
    }

    void everyDrawingIsRendered() {
        // A drawing added (or renamed) without running scripts/render-icons.sh has no icon.
        const QStringList drawings = QDir(QStringLiteral(VELT_ICON_DRAWINGS)).entryList({QStringLiteral("*.svg")});
        QVERIFY(drawings.size() > 30);
        for (const QString& drawing : drawings) {
            const QString name = QFileInfo(drawing).completeBaseName();
            QVERIFY2(!builtInIcon(name).isNull(), qPrintable(name));
        }
    }

    void namesThatAreNotIcons_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << "";
        QTest::newRow("unknown") << "tb_nothing";
        QTest::newRow("a path") << "../icons/tb_dns";
        QTest::newRow("a size folder's file") << "tb_dns/24x24.png";
    }
    void namesThatAreNotIcons() {
        QFETCH(QString, name);
        QVERIFY(builtInIcon(name).isNull());
    }
};

QTEST_MAIN(TestBuiltInIcon)
#include "tst_built_in_icon.moc"
