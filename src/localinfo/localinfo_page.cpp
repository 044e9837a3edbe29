#include "localinfo/localinfo_page.h"

#include "widgets/form_widgets.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTreeWidget>

namespace velt {

LocalInfoPage::LocalInfoPage(PageServices& services, QGroupBox* frame, QObject* parent)
    : ToolPage(services, frame, parent) {
    LILV = ui::resultList(frame, QStringLiteral("LILV"), {8, 58, 438, 194},
                          QStringLiteral("Localhost Information, Double-Click To Copy Row Data To Windows Clipboard"));
    LIRefresh = ui::button(frame, QStringLiteral("LIRefresh"), QStringLiteral("&Refresh Local Information"),
                           {8, 256, 218, 26}, QStringLiteral("Refresh The Local Information"), QStringLiteral("WT2"));
    NetBiosButton =
        ui::button(frame, QStringLiteral("NetBiosButton"), QStringLiteral("&NetBIOS"), {228, 256, 218, 26},
                   QStringLiteral("Retrieve NetBIOS Information For A Certain Machine"), QStringLiteral("WL2NH"));
}

QAbstractButton* LocalInfoPage::defaultButton() const {
    return LIRefresh;
}

} // namespace velt
