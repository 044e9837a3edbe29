#include "core/columns.h"

#include "core/text_services.h"

#include <algorithm>

namespace velt {

namespace {

struct ColumnDef {
    const char* caption;
    double units; // width in twelfths of the list's usable width
};

struct ListDef {
    const char* tool;
    const char* list;
    int margin;
    QList<ColumnDef> columns;
};

const QList<ListDef>& lists() {
    static const QList<ListDef> defs{
        {"DNS", "DNSLV", 100, {{"Name", 5}, {"Type", 1.5}, {"Data", 5.5}}},
        {"IP Scanner", "IPSCANLV", 150, {{"IP Address", 4}, {"Hostname", 10}}},
        {"Port Scanner", "PORTSCANLV", 150, {{"Port", 1.5}, {"Status", 2}, {"Normally", 3}, {"Port Response", 12}}},
        {"Traceroute", "TRLV", 150, {{"Step", 1.5}, {"IP Address", 4}, {"MS", 1.5}, {"Hostname", 10}}},
        {"Ping", "PINGLV", 150, {{"IP Address", 4}, {"Bytes", 1.5}, {"MS", 2}, {"TTL", 1.5}, {"Status", 6}}},
        {"LocalInfo", "LILV", 150, {{"Item", 5}, {"Value", 15}}},
    };
    return defs;
}

const ListDef* findList(const QString& tool) {
    for (const ListDef& def : lists()) {
        if (tool == QLatin1String(def.tool))
            return &def;
    }
    return nullptr;
}

} // namespace

QString resultListName(const QString& currentTool) {
    const ListDef* def = findList(currentTool);
    return def ? QString::fromLatin1(def->list) : QString();
}

QList<ColumnSpec> columnSet(const QString& currentTool, int listWidthTwips) {
    QList<ColumnSpec> out;
    const ListDef* def = findList(currentTool);
    if (!def)
        return out;
    // Widths are computed in 64 bits: on a very wide screen the whole multiples would overflow a
    // 16-bit number and leave the list without its later columns.
    const qint64 unit = roundHalfEven((listWidthTwips - def->margin) / 12.0);
    for (const ColumnDef& col : def->columns) {
        const double width = col.units * static_cast<double>(unit);
        const qint64 twips = roundHalfEven(width);
        out.append({QString::fromLatin1(col.caption), static_cast<int>(std::clamp<qint64>(twips, 0, 1000000))});
    }
    return out;
}

} // namespace velt
