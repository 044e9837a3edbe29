#include "widgets/list_table.h"

#include <QTreeWidget>

namespace velt {

ReportTable listTable(const QTreeWidget* list) {
    ReportTable table;
    const QTreeWidgetItem* header = list->headerItem();
    for (int c = 0; c < list->columnCount(); ++c)
        table.captions.append(header ? header->text(c) : QString());
    for (int r = 0; r < list->topLevelItemCount(); ++r) {
        const QTreeWidgetItem* item = list->topLevelItem(r);
        QStringList row;
        for (int c = 0; c < list->columnCount(); ++c)
            row.append(item->text(c));
        table.rows.append(row);
    }
    return table;
}

} // namespace velt
