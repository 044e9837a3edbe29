#include "query/whois_page.h"

#include "widgets/form_widgets.h"
#include "shell/main_window.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace velt {

WhoisPage::WhoisPage(VeltNTForm* form, QGroupBox* frame) : QObject(form) {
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

} // namespace velt
