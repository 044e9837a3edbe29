#include "shell/tag_layout.h"

#include "core/layout_codes.h"
#include "core/text_services.h"
#include "shell/main_window.h"
#include "widgets/form_widgets.h"

#include <QRectF>
#include <QWidget>

#include <cmath>

namespace velt {

namespace {

// The control's place kept in floating point, so that half changes add up without drift. When
// someone else moved the control since the last pass, its actual place counts again.
LayoutGeometry currentGeometry(const QWidget* widget) {
    const QRect actual = widget->geometry();
    const QVariant kept = widget->property("layoutGeometry");
    if (kept.isValid()) {
        const QRectF exact = kept.toRectF();
        const QRect rounded(static_cast<int>(roundHalfEven(exact.x())), static_cast<int>(roundHalfEven(exact.y())),
                            static_cast<int>(roundHalfEven(exact.width())),
                            static_cast<int>(roundHalfEven(exact.height())));
        if (rounded == actual)
            return {exact.x(), exact.y(), exact.width(), exact.height()};
    }
    return {double(actual.x()), double(actual.y()), double(actual.width()), double(actual.height())};
}

} // namespace

void ResizeControls(QWidget* root, double dX, double dY, double windowWidth) {
    const QList<QWidget*> controls = root->findChildren<QWidget*>();
    for (QWidget* control : controls) {
        const QString code = ui::layoutTag(control);
        if (code.isEmpty())
            continue;
        LayoutGeometry g = currentGeometry(control);
        if (!applyLayoutCode(code, g, dX, dY, windowWidth, FullWidthMargin))
            continue;
        control->setProperty("layoutGeometry", QRectF(g.left, g.top, g.width, g.height));
        control->setGeometry(static_cast<int>(roundHalfEven(g.left)), static_cast<int>(roundHalfEven(g.top)),
                             static_cast<int>(roundHalfEven(std::max(0.0, g.width))),
                             static_cast<int>(roundHalfEven(std::max(0.0, g.height))));
    }
}

void VeltNTForm::Form_Resize() {
    if (isMinimized())
        return;
    if (PrevResizeX == 0) {
        // First pass: the design size is the minimum and the base of every later change. A window
        // that comes up larger than its design (a tiling window manager) is laid out for the
        // difference at once.
        OriginalX = DesignWidth;
        OriginalY = DesignAreaHeight;
        PrevResizeX = DesignWidth;
        PrevResizeY = DesignAreaHeight;
    }
    // No snap-back to the design size is needed here: the working area has that size as its minimum,
    // so the window's layout never gives it less, even under a window manager that ignores the
    // window's own minimum.
    const double dX = double(FormArea->width()) - PrevResizeX;
    const double dY = double(FormArea->height()) - PrevResizeY;
    if (dX != 0 || dY != 0)
        ResizeControls(FormArea, dX, dY, FormArea->width());
    PrevResizeX = FormArea->width();
    PrevResizeY = FormArea->height();
    SetupColumns();
}

} // namespace velt
