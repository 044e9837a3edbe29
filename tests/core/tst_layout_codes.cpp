#include "core/layout_codes.h"

#include <QTest>

using namespace velt;

class TestLayoutCodes : public QObject {
    Q_OBJECT
private slots:
    void codes_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QList<double>>("expected"); // left, top, width, height after the change
        // Start: (100, 200, 300, 400); change dX = 60, dY = 20; window width 1000, margin 10.
        QTest::newRow("R") << "R" << QList<double>{100, 200, 360, 420};
        QTest::newRow("M") << "M" << QList<double>{160, 220, 300, 400};
        QTest::newRow("W") << "W" << QList<double>{100, 200, 360, 400};
        QTest::newRow("WT") << "WT" << QList<double>{100, 220, 360, 400};
        QTest::newRow("WT2") << "WT2" << QList<double>{100, 220, 330, 400};
        QTest::newRow("T") << "T" << QList<double>{100, 220, 300, 400};
        QTest::newRow("L") << "L" << QList<double>{160, 200, 300, 400};
        QTest::newRow("L2") << "L2" << QList<double>{130, 200, 300, 400};
        QTest::newRow("W2") << "W2" << QList<double>{100, 200, 330, 400};
        QTest::newRow("WL2") << "WL2" << QList<double>{130, 200, 330, 420};
        QTest::newRow("WL2NH") << "WL2NH" << QList<double>{130, 220, 330, 400};
        QTest::newRow("StartButton") << "StartButton" << QList<double>{100, 220, 330, 400};
        QTest::newRow("StopButton") << "StopButton" << QList<double>{130, 220, 330, 400};
        QTest::newRow("FindFrame") << "FindFrame" << QList<double>{100, 200, 990, 420};
        QTest::newRow("RenameFrame") << "RenameFrame" << QList<double>{100, 220, 990, 400};
    }
    void codes() {
        QFETCH(QString, code);
        QFETCH(QList<double>, expected);
        LayoutGeometry g{100, 200, 300, 400};
        QVERIFY(applyLayoutCode(code, g, 60, 20, 1000, 10));
        QCOMPARE((QList<double>{g.left, g.top, g.width, g.height}), expected);
    }

    void unknownCodesLeaveControlAlone_data() {
        QTest::addColumn<QString>("code");
        QTest::newRow("lower case") << "r";
        QTest::newRow("blank around") << " R";
        QTest::newRow("empty") << "";
        QTest::newRow("other") << "Stop";
    }
    void unknownCodesLeaveControlAlone() {
        QFETCH(QString, code);
        LayoutGeometry g{1, 2, 3, 4};
        QVERIFY(!applyLayoutCode(code, g, 60, 20, 1000, 10));
        QCOMPARE((QList<double>{g.left, g.top, g.width, g.height}), (QList<double>{1, 2, 3, 4}));
        QVERIFY(!isLayoutCode(code));
    }

    // A start button and the stop button right of it share what the window gains.
    void startAndStopShareTheGain() {
        LayoutGeometry start{8, 256, 218, 26};
        LayoutGeometry stop{228, 256, 218, 26};
        applyLayoutCode(QStringLiteral("StartButton"), start, 101, 0, 0, 0);
        applyLayoutCode(QStringLiteral("StopButton"), stop, 101, 0, 0, 0);
        QCOMPARE(start.left + start.width + 2, stop.left);
        QCOMPARE(stop.left + stop.width, 228 + 218 + 101.0);
    }
};

QTEST_GUILESS_MAIN(TestLayoutCodes)
#include "tst_layout_codes.moc"
