#pragma once

#include <QString>

namespace velt {

// A control's place in floating point, so that half changes do not drift when the window is
// resized many times.
struct LayoutGeometry {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// Moves or stretches a control by the window's change of size according to its layout code.
// `windowWidth` serves the codes that set the width outright; `sideMargin` is what those codes
// leave free. Returns false (and leaves the geometry alone) for a text that is no layout code;
// the comparison is exact and case-sensitive.
bool applyLayoutCode(const QString& code, LayoutGeometry& geometry, double dX, double dY, double windowWidth,
                     double sideMargin);

// True when the text is one of the layout codes.
bool isLayoutCode(const QString& code);

} // namespace velt
