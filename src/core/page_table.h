#pragma once

#include <QString>

namespace velt {

// What selecting a toolbar index does: the toolbar index is the page number.
struct PageInfo {
    int index = 0;
    QString buttonCaption;
    QString title;       // frame caption and status text
    QString currentTool; // empty: unchanged (About, Help)
    int lastButton = 1;  // value kept for the next start
    bool hostBoxShown = false;
    bool hostLabelShown = false;
    bool changesPage = false; // false for the About and Help actions
};

inline constexpr int PageCount = 9;
inline constexpr int AboutIndex = 11;
inline constexpr int HelpIndex = 13;
inline constexpr int ToolBarButtonCount = 13;

// The entry of a toolbar index; nullptr for separators (10, 12) and unknown indexes.
const PageInfo* pageInfo(int index);

// True for the indexes of the nine tool pages.
inline bool isToolPage(int index) {
    return index >= 1 && index <= PageCount;
}

// Tool tips of the shared host box.
inline const QString DnsHostToolTip =
    QStringLiteral("Enter The Domain Or Hostname (Some DNS Query Types Only Apply To Domains)");
inline const QString HostToolTip = QStringLiteral("The Hostname of Remote Machine");

} // namespace velt
