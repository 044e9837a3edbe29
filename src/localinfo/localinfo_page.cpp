#include "localinfo/localinfo_page.h"

#include "shell/main_window.h"
#include "widgets/form_widgets.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTreeWidget>

namespace velt {

LocalInfoPage::LocalInfoPage(VeltNTForm* form, QGroupBox* frame) : QObject(form) {
    LILV = ui::resultList(frame, QStringLiteral("LILV"), {8, 58, 438, 194},
                          QStringLiteral("Localhost Information, Double-Click To Copy Row Data To Windows Clipboard"));
    LIRefresh = ui::button(frame, QStringLiteral("LIRefresh"), QStringLiteral("&Refresh Local Information"),
                           {8, 256, 218, 26}, QStringLiteral("Refresh The Local Information"), QStringLiteral("WT2"));
    NetBiosButton =
        ui::button(frame, QStringLiteral("NetBiosButton"), QStringLiteral("&NetBIOS"), {228, 256, 218, 26},
                   QStringLiteral("Retrieve NetBIOS Information For A Certain Machine"), QStringLiteral("WL2NH"));
    connect(LIRefresh, &QPushButton::clicked, this, &LocalInfoPage::refresh);
}

void LocalInfoPage::refresh() {
    // The report of the local machine comes with its own tool; until then the page stays empty.
}

} // namespace velt
