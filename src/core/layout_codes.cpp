#include "core/layout_codes.h"

#include <array>

namespace velt {

namespace {

// What each code adds to left, top, width and height, in units of the change (1 = whole, 0.5 =
// half). `setWidth` replaces the width by the window width less the margin.
struct CodeRule {
    const char* code;
    double left[2]; // {factor of dX, factor of dY}
    double top[2];
    double width[2];
    double height[2];
    bool setWidth;
};

constexpr std::array<CodeRule, 15> Rules{{
    {"R", {0, 0}, {0, 0}, {1, 0}, {0, 1}, false},
    {"M", {1, 0}, {0, 1}, {0, 0}, {0, 0}, false},
    {"W", {0, 0}, {0, 0}, {1, 0}, {0, 0}, false},
    {"WT", {0, 0}, {0, 1}, {1, 0}, {0, 0}, false},
    {"WT2", {0, 0}, {0, 1}, {0.5, 0}, {0, 0}, false},
    {"T", {0, 0}, {0, 1}, {0, 0}, {0, 0}, false},
    {"L", {1, 0}, {0, 0}, {0, 0}, {0, 0}, false},
    {"L2", {0.5, 0}, {0, 0}, {0, 0}, {0, 0}, false},
    {"W2", {0, 0}, {0, 0}, {0.5, 0}, {0, 0}, false},
    {"WL2", {0.5, 0}, {0, 0}, {0.5, 0}, {0, 1}, false},
    {"WL2NH", {0.5, 0}, {0, 1}, {0.5, 0}, {0, 0}, false},
    {"StartButton", {0, 0}, {0, 1}, {0.5, 0}, {0, 0}, false},
    {"StopButton", {0.5, 0}, {0, 1}, {0.5, 0}, {0, 0}, false},
    {"FindFrame", {0, 0}, {0, 0}, {0, 0}, {0, 1}, true},
    {"RenameFrame", {0, 0}, {0, 1}, {0, 0}, {0, 0}, true},
}};

const CodeRule* findRule(const QString& code) {
    for (const CodeRule& rule : Rules) {
        if (code == QLatin1String(rule.code))
            return &rule;
    }
    return nullptr;
}

} // namespace

bool isLayoutCode(const QString& code) {
    return findRule(code) != nullptr;
}

bool applyLayoutCode(const QString& code, LayoutGeometry& g, double dX, double dY, double windowWidth,
                     double sideMargin) {
    const CodeRule* rule = findRule(code);
    if (!rule)
        return false;
    g.left += rule->left[0] * dX + rule->left[1] * dY;
    g.top += rule->top[0] * dX + rule->top[1] * dY;
    if (rule->setWidth)
        g.width = windowWidth - sideMargin;
    else
        g.width += rule->width[0] * dX + rule->width[1] * dY;
    g.height += rule->height[0] * dX + rule->height[1] * dY;
    return true;
}

} // namespace velt
