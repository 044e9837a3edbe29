#include "loaded_form.h"
#include "scripted_dialogs.h"
#include "settings/settings_store.h"
#include "shell/main_window.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <map>
#include <memory>

using namespace velt;

namespace {

using Places = std::map<QString, QRect>;

// Every named control of the working area with its place.
Places places(QWidget* root) {
    Places out;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->objectName().isEmpty())
            out[w->objectName()] = w->geometry();
    }
    return out;
}

} // namespace

class TestTagLayout : public QObject {
    Q_OBJECT

    std::unique_ptr<LoadedForm> m_loaded;
    VeltNTForm* m_form = nullptr;

    QRect place(const char* name) const {
        return m_form->FormArea->findChild<QWidget*>(QLatin1String(name))->geometry();
    }

    void resizeArea(int dw, int dh) {
        m_totalDw += dw;
        m_totalDh += dh;
        const QSize expected = m_designArea + QSize(m_totalDw, m_totalDh);
        m_form->resize(m_form->width() + dw, m_form->height() + dh);
        QTRY_COMPARE(m_form->FormArea->size(), expected);
    }

    QSize m_designArea{VeltNTForm::DesignWidth, VeltNTForm::DesignAreaHeight};
    int m_totalDw = 0;
    int m_totalDh = 0;

private slots:
    void init() {
        m_loaded = std::make_unique<LoadedForm>();
        m_form = m_loaded->form.get();
        QVERIFY(QTest::qWaitForWindowExposed(m_form));
        m_totalDw = m_totalDh = 0;
        QTRY_COMPARE(m_form->FormArea->size(), m_designArea);
    }
    void cleanup() {
        m_form = nullptr;
        m_loaded.reset();
    }

    void opensAtDesignSize() {
        QCOMPARE(m_form->PrevResizeX, double(VeltNTForm::DesignWidth));
        QCOMPARE(m_form->OriginalY, double(VeltNTForm::DesignAreaHeight));
        QCOMPARE(place("UtilFrame(1)"), QRect(2, 0, 454, 290));
        QCOMPARE(place("DNSQuery"), QRect(8 + 2, 256, 216, 26));
        QCOMPARE(m_form->minimumSize().width(), VeltNTForm::DesignWidth);
    }

    void wideningMovesAndStretchesByCode() {
        const Places before = places(m_form->FormArea);
        resizeArea(100, 0);
        const Places after = places(m_form->FormArea);
        auto delta = [&](const char* name) {
            const QRect a = before.at(QLatin1String(name));
            const QRect b = after.at(QLatin1String(name));
            return QList<int>{b.x() - a.x(), b.y() - a.y(), b.width() - a.width(), b.height() - a.height()};
        };
        for (const char* r :
             {"UtilFrame(1)", "UtilFrame(5)", "DNSLV", "PINGLV", "txtWhois", "FingerText", "QODText", "Frame4", "LILV"})
            QCOMPARE(delta(r), (QList<int>{0, 0, 100, 0}));
        for (const char* m : {"ManageHostsButton", "SaveToFile", "ExitButton", "ActFrame"})
            QCOMPARE(delta(m), (QList<int>{100, 0, 0, 0}));
        for (const char* start : {"DNSQuery", "IPScanStart", "TRStartButton", "PingStart", "ScanPortsButton"})
            QCOMPARE(delta(start), (QList<int>{0, 0, 50, 0}));
        for (const char* stop : {"DNSClear", "IPScanStop", "TRStopButton", "PingStop", "ScanPortsStopButton"})
            QCOMPARE(delta(stop), (QList<int>{50, 0, 50, 0}));
        for (const char* wt : {"Banner", "PScanPB", "WhoisButton", "FingerButton"})
            QCOMPARE(delta(wt), (QList<int>{0, 0, 100, 0}));
        QCOMPARE(delta("LIRefresh"), (QList<int>{0, 0, 50, 0}));
        QCOMPARE(delta("NetBiosButton"), (QList<int>{50, 0, 50, 0}));
        // Controls without a code keep their place.
        for (const char* fixed : {"HostNameBox", "DNSServer", "StartIP", "PingTimes", "TimeFrame", "VeltNTImage"})
            QCOMPARE(delta(fixed), (QList<int>{0, 0, 0, 0}));
    }

    void heighteningMovesTheBottomRow() {
        const QRect list = place("PINGLV");
        const QRect start = place("PingStart");
        const QRect logo = place("VeltNTImage");
        const QRect act = place("ActFrame");
        resizeArea(0, 40);
        QCOMPARE(place("PINGLV"), list.adjusted(0, 0, 0, 40));
        QCOMPARE(place("PingStart"), start.translated(0, 40));
        QCOMPARE(place("VeltNTImage"), logo.translated(0, 40));
        QCOMPARE(place("ActFrame"), act);
    }

    void enlargeThenShrinkBack() {
        const Places before = places(m_form->FormArea);
        resizeArea(101, 37);
        resizeArea(33, 0);
        resizeArea(-57, -20);
        resizeArea(-77, -17);
        QVERIFY(places(m_form->FormArea) == before);
    }

    // A window manager that ignores the minimum size (tiling ones do) can make the window smaller
    // than its design; the working area keeps its design size and the controls their places.
    void areaNeverSmallerThanItsDesign() {
        const Places before = places(m_form->FormArea);
        const QSize minimum = m_form->minimumSize();
        m_form->setMinimumSize(0, 0);
        m_form->resize(minimum.width() - 120, minimum.height() - 80);
        QTRY_COMPARE(m_form->FormArea->size(), m_designArea);
        QVERIFY(places(m_form->FormArea) == before);
        QCOMPARE(m_form->PrevResizeX, double(VeltNTForm::DesignWidth));
    }

    // A minimised window may be given any size by the platform; that size is no layout to follow.
    void minimisedWindowKeepsTheLayout() {
        resizeArea(60, 20);
        const Places before = places(m_form->FormArea);
        const double prevX = m_form->PrevResizeX;
        m_form->showMinimized();
        if (!m_form->isMinimized())
            QSKIP("This platform plug-in cannot minimise a window");
        // What the platform does to the working area of a minimised window, straight to the area.
        m_form->FormArea->resize(160, 90); // held at its minimum, the design size
        QCOMPARE(m_form->FormArea->size(), m_designArea);
        QVERIFY(places(m_form->FormArea) == before);
        QCOMPARE(m_form->PrevResizeX, prevX);
    }

    void columnsFollowEachPass() {
        m_form->SelectPage(4);
        auto* list = m_form->findChild<QTreeWidget*>(QStringLiteral("PINGLV"));
        auto* other = m_form->findChild<QTreeWidget*>(QStringLiteral("DNSLV"));
        const int before = list->columnWidth(4);
        const int otherBefore = other->columnWidth(2);
        resizeArea(240, 0);
        // Status is 6 of 12 parts of the gain: 240 px * 6 / 12.
        QVERIFY(qAbs(list->columnWidth(4) - (before + 120)) <= 1);
        // Other pages' lists keep their widths until their page is selected.
        QCOMPARE(other->columnWidth(2), otherBefore);
        m_form->SelectPage(1);
        QVERIFY(other->columnWidth(2) > otherBefore);
    }
};

QTEST_MAIN(TestTagLayout)
#include "tst_tag_layout.moc"
