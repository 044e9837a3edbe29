#pragma once

class QWidget;

namespace velt {

// Side margin of the codes that set a control's width from the window's width (150 twips).
inline constexpr double FullWidthMargin = 10.0;

// One pass of the tag-driven layout: every control below `root` that carries a layout code in its
// "tag" property is moved or stretched by the change of the working area's size; positions stay
// relative to each control's own parent. Controls without a code keep their place.
void ResizeControls(QWidget* root, double dX, double dY, double windowWidth);

} // namespace velt
