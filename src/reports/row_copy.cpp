#include "reports/row_copy.h"

#include "core/app_info.h"
#include "platform/dialogs.h"
#include "reports/clipboard.h"
#include "reports/row_copy_text.h"
#include "widgets/page_services.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTreeWidget>

namespace velt {

int RowCopy(QTreeWidget* list, int start, const RowCopyServices& services) {
    if (!list || (services.toolsIdle && !services.toolsIdle()))
        return 0;
    const int count = list->topLevelItemCount();
    for (int position = qMax(start, 1); position <= count; ++position) {
        const QTreeWidgetItem* item = list->topLevelItem(position - 1);
        if (!item->isSelected())
            continue;
        // Every column the list has, whatever is visible of it.
        QStringList columns;
        for (int c = 0; c < qMax(list->columnCount(), 1); ++c)
            columns.append(item->text(c));
        const QString text = RowCopyText(columns);
        if (Clipboard* standIn = installedClipboard())
            standIn->setText(text);
        else if (QClipboard* clipboard = QGuiApplication::clipboard()) {
            clipboard->clear();
            clipboard->setText(text);
        }
        if (services.setStatus)
            services.setStatus(RowCopyStatusText(position));
        dialogs().message(ProductName, RowCopyMessageText(position, text), Dialogs::Icon::Information);
        return position;
    }
    return 0;
}

void attachRowCopy(QTreeWidget* list, RowCopyServices services) {
    QObject::connect(list, &QTreeWidget::itemDoubleClicked, list,
                     [list, services](QTreeWidgetItem*, int) { RowCopy(list, 1, services); });
}

RowCopyServices rowCopyServices(PageServices& services) {
    return {[&services] { return services.toolsIdle(); },
            [&services](const QString& text) {
                services.SetStatus(text);
            }};
}

void attachRowCopyToResultLists(QWidget* window, PageServices& services) {
    for (const char* name : {"IPSCANLV", "TRLV", "PINGLV", "PORTSCANLV", "LILV"}) {
        if (auto* list = window->findChild<QTreeWidget*>(QLatin1String(name)))
            attachRowCopy(list, rowCopyServices(services));
    }
}

} // namespace velt
