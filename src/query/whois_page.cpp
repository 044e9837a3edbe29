#include "query/whois_page.h"

#include "query/project_winsock.h"
#include "query/whois_query.h"
#include "widgets/page_services.h"

#include "settings/server_lists.h"
#include "widgets/combo_lists.h"
#include "widgets/field_settings.h"
#include "widgets/form_widgets.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

#include <algorithm>

namespace velt {

WhoisPage::WhoisPage(PageServices& services, ProjectWinsock& connection, QGroupBox* frame, QObject* parent)
    : ToolPage(services, frame, parent), m_connection(connection), m_query(new WhoisQuery(connection, this)) {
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

    connect(WhoisButton, &QPushButton::clicked, this, &WhoisPage::WhoisButton_Click);
    connect(m_query, &WhoisQuery::cleared, this, [this] {
        m_pending.clear();
        txtWhois->clear();
    });
    connect(m_query, &WhoisQuery::appended, this, &WhoisPage::appendText);
    connect(m_query, &WhoisQuery::replaced, this, [this](const QString& text) {
        m_pending.clear();
        txtWhois->setPlainText(text);
    });
    connect(m_query, &WhoisQuery::stopped, this, [this] {
        flushPending(); // the box is whole when the button says the query is over
        showIdle();
    });
    // Whatever tool the connection served, its close leaves the whois button usable.
    connect(&m_connection, &ProjectWinsock::serverClosed, WhoisButton, [this] { WhoisButton->setEnabled(true); });
}

void WhoisPage::WhoisButton_Click() {
    const QString server = WhoisServer->currentText();
    if (services().HostMissing(server))
        return;
    if (m_query->running()) {
        services().startOperation(m_query->cancel());
        return;
    }
    WhoisButton->setText(QStringLiteral("&Stop"));
    WhoisButton->setToolTip(QStringLiteral("Stop Whois Query"));
    rememberComboEntry(WhoisServer);
    services().startOperation(m_query->start(server, WhoisDomain->text()));
}

void WhoisPage::showIdle() {
    WhoisButton->setEnabled(true);
    WhoisButton->setText(QStringLiteral("Query &Whois Server"));
    WhoisButton->setToolTip(QStringLiteral("Start Whois Query"));
}

void WhoisPage::appendText(const QString& text) {
    // A server that sends as fast as the network goes hands over a piece at every socket read, and
    // every insert lays out what it adds (a long line costs its whole length). So the pieces are
    // gathered and go into the box at most once per turn of the event loop, in slices small enough
    // that one turn never holds the window for long; the rest follows in the next turns.
    const bool scheduled = !m_pending.isEmpty();
    m_pending += text;
    if (!scheduled && !m_pending.isEmpty())
        QMetaObject::invokeMethod(this, &WhoisPage::flushSlice, Qt::QueuedConnection);
}

void WhoisPage::flushSlice() {
    if (m_pending.isEmpty())
        return;
    // Never split a CR LF: the box would show two line breaks for it.
    qsizetype size = std::min(m_pending.size(), InsertSlice);
    if (size < m_pending.size() && m_pending.at(size - 1) == QLatin1Char('\r'))
        ++size;
    insertAtEnd(m_pending.left(size));
    m_pending.remove(0, size);
    if (!m_pending.isEmpty())
        QMetaObject::invokeMethod(this, &WhoisPage::flushSlice, Qt::QueuedConnection);
}

void WhoisPage::flushPending() {
    if (m_pending.isEmpty())
        return;
    insertAtEnd(m_pending);
    m_pending.clear();
}

void WhoisPage::insertAtEnd(const QString& text) {
    // Added at the end without moving the reader's place in the box.
    QTextCursor end(txtWhois->document());
    end.movePosition(QTextCursor::End);
    end.insertText(text);
}

void WhoisPage::stop() {
    if (m_query->running())
        m_connection.Close();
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
