#pragma once

#include <QList>
#include <QString>

namespace velt {

// Twips are the design unit of the layout; the screen has 15 of them per pixel.
inline constexpr int TwipsPerPixel = 15;

struct ColumnSpec {
    QString caption;
    int widthTwips = 0;
};

// The column set of the result list of a tool (by CurrentTool), for a list of the given width in
// twips. Empty for tools without a result list (Whois, Finger, QOD, Time).
QList<ColumnSpec> columnSet(const QString& currentTool, int listWidthTwips);

// objectName of the result list of a tool; empty when it has none.
QString resultListName(const QString& currentTool);

} // namespace velt
