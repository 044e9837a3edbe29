#include "localinfo/localinfo_page.h"

#include "netbios/netbios_form.h"
#include "platform/host_lookup.h"
#include "widgets/form_widgets.h"
#include "widgets/page_services.h"

#include <QCoroTimer>
#include <QGroupBox>
#include <QPointer>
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
    connect(LIRefresh, &QPushButton::clicked, this, &LocalInfoPage::refresh);
    connect(NetBiosButton, &QPushButton::clicked, this, &LocalInfoPage::openNetBios);
}

QAbstractButton* LocalInfoPage::defaultButton() const {
    return LIRefresh;
}

void LocalInfoPage::pageSelected() {
    refresh();
}

void LocalInfoPage::refresh() {
    // The button stays usable while a report builds (only the toolbar is locked); a second click
    // starts over, and the rows of the build it replaces are dropped rather than added twice.
    ++m_generation;
    services().setCancelOperation(false);
    services().startOperation(build(m_generation));
}

QCoro::Task<> LocalInfoPage::build(quint64 generation) {
    QPointer<LocalInfoPage> self(this);
    LILV->clear();
    // Once round the event loop, so the emptied list shows.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    if (!self || generation != m_generation)
        co_return;
    // A named task: GCC 12 destroys temporary arguments inside an awaited expression twice.
    auto report = buildLocalReport(services().runContext(), m_sources, [self, generation](const ReportRow& row) {
        if (!self || generation != self->m_generation)
            return false;
        self->addRow(row);
        return true;
    });
    co_await report;
}

void LocalInfoPage::addRow(const ReportRow& row) {
    auto* item = new QTreeWidgetItem(LILV, {row.name, row.value});
    item->setForeground(0, Qt::black);
    item->setForeground(1, Qt::black);
    LILV->scrollToItem(item);
}

void LocalInfoPage::openNetBios() {
    auto* form = new NetBiosForm(services().ownerWindow());
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setWindowModality(Qt::ApplicationModal);
    form->show();
    form->Form_Load(localHostName());
}

} // namespace velt
