#include "dns/dns_page.h"

#include "dns/record_tables.h"
#include "settings/server_lists.h"
#include "widgets/combo_lists.h"
#include "widgets/form_widgets.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace velt {

DnsPage::DnsPage(PageServices& services, QGroupBox* frame, QObject* parent) : ToolPage(services, frame, parent) {
    // The shared host box lies over this page at (10, 34); the page brings its own caption for it.
    DomainLabel = ui::label(frame, QStringLiteral("DomainNameLabel"), QStringLiteral("Domain Name / Hostname"),
                            {10, 18, 230, 15});
    ui::label(frame, QStringLiteral("DNSQueryTypeLabel"), QStringLiteral("DNS Query Type"), {10, 60, 200, 15});
    DNSQueryType = ui::comboBox(frame, QStringLiteral("DNSQueryType"), {10, 75, 212, 22},
                                QStringLiteral("Specify The DNS Server To Use"), false);
    ui::label(frame, QStringLiteral("DNSServerLabel"), QStringLiteral("DNS Server To Use"), {232, 60, 200, 15});
    DNSServer = ui::comboBox(frame, QStringLiteral("DNSServer"), {232, 75, 212, 22},
                             QStringLiteral("Specify The DNS Server To Use"), true);
    ui::label(frame, QStringLiteral("DNSLVLabel"), QStringLiteral("DNS Record Information (Double-Click For Details)"),
              {10, 100, 434, 15});
    DNSLV = ui::resultList(frame, QStringLiteral("DNSLV"), {10, 116, 434, 136},
                           QStringLiteral("DNS Results, Double-Click To Copy Row Data To Windows Clipboard and For "
                                          "Details"));
    DNSQuery = ui::button(frame, QStringLiteral("DNSQuery"), QStringLiteral("&Query"), {10, 256, 216, 26},
                          QStringLiteral("Start The Query Operation"), QStringLiteral("StartButton"));
    DNSClear = ui::button(frame, QStringLiteral("DNSClear"), QStringLiteral("&Clear"), {228, 256, 216, 26},
                          QStringLiteral("Clear The Query Results"), QStringLiteral("StopButton"));
}

void DnsPage::fillTypeBox() {
    DNSQueryType->clear();
    for (int type = 0; type <= 255; ++type) {
        const QString mnemonic = TypeMnemonic(type);
        if (!mnemonic.isEmpty())
            DNSQueryType->addItem(mnemonic + QStringLiteral(" - ") + TypeDescription(type), type);
    }
    DNSQueryType->setCurrentIndex(DNSQueryType->findData(1));
}

QAbstractButton* DnsPage::defaultButton() const {
    return DNSQuery;
}

void DnsPage::loadSettings() {
    loadComboList(DNSServer, DnsListName, QString());
}

void DnsPage::saveSettings() {
    saveComboList(DNSServer, DnsListName);
}

} // namespace velt
