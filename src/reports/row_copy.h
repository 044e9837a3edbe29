#pragma once

#include <QString>

#include <functional>

class QTreeWidget;
class QWidget;

namespace velt {

class PageServices;

// What the row copy needs of the window: whether the tools are idle, and the status line.
struct RowCopyServices {
    std::function<bool()> toolsIdle;
    std::function<void(const QString&)> setStatus;
};

// Copies the first selected row at or after `start` (counted from 1) of the list to the
// clipboard, says so on the status line and in a message box. Does nothing while a tool runs (or
// before the first one has ended) and when no row is selected. Returns the copied row's position,
// or 0 when nothing was copied.
int RowCopy(QTreeWidget* list, int start, const RowCopyServices& services);

// A double click on the list copies the selected row (RowCopy from position 1). For the lists
// whose double click does only that; the DNS list calls RowCopy itself before its details.
void attachRowCopy(QTreeWidget* list, RowCopyServices services);

// The same services out of the window's page services.
RowCopyServices rowCopyServices(PageServices& services);

// Wires the double click of every list the window holds whose double click only copies the row
// (IPSCANLV, TRLV, PINGLV, PORTSCANLV, LILV), found by name under `window`.
void attachRowCopyToResultLists(QWidget* window, PageServices& services);

} // namespace velt
