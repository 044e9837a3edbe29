#include "query/whois_page.h"

#include "settings/server_lists.h"
#include "widgets/combo_lists.h"
#include "widgets/field_settings.h"
#include "widgets/form_widgets.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace velt {

WhoisPage::WhoisPage(PageServices& services, QGroupBox* frame, QObject* parent) : ToolPage(services, frame, parent) {
    ui::label(frame, QStringLiteral("WhoisServerLabel"), QStringLiteral("Whois Server To Query:"), {10, 18, 220, 15});
    WhoisServer = ui::comboBox(frame, QStringLiteral("WhoisServer"), {10, 34, 230, 22},
                               QStringLiteral("Select Whois Server To Query"), true);
    ui::label(frame, QStringLiteral("WhoisDomainLabel"), QStringLiteral("Domain To Query For: "), {10, 60, 220, 15});
    WhoisDomain = ui::lineEdit(frame, QStringLiteral("WhoisDomain"), {10, 76, 230, 22},
                               QStringLiteral("Specify Domain To Query"));
    txtWhois = ui::resultText(frame, QStringLiteral("txtWhois"), {8, 104, 438, 148},
                              QStringLiteral("Whois Query Results"), false);
    WhoisButton = ui::button(frame, QStringLiteral("WhoisButton"), QStringLiteral("Query &Whois Server"),
                             {8, 256, 438, 26}, QStringLiteral("Start Whois Query"), QStringLiteral("WT"));
}

QAbstractButton* WhoisPage::defaultButton() const {
    return WhoisButton;
}

void WhoisPage::loadSettings() {
    loadComboList(WhoisServer, WhoisListName, builtInWhoisServers().constFirst());
    loadFieldSetting(WhoisDomain, QStringLiteral("LastWhoisDomain"), QString());
    if (WhoisServer->count() == 0)
        appendComboEntries(WhoisServer, builtInWhoisServers());
}

void WhoisPage::saveSettings() {
    saveComboList(WhoisServer, WhoisListName);
    saveFieldSetting(WhoisDomain, QStringLiteral("LastWhoisDomain"));
}

} // namespace velt
