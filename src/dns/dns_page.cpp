#include "dns/dns_page.h"

#include "core/app_info.h"
#include "core/run_context.h"
#include "dns/dns_details.h"
#include "dns/record_tables.h"
#include "dns/record_text.h"
#include "net/error_texts.h"
#include "net/text_helpers.h"
#include "platform/dialogs.h"
#include "reports/row_copy.h"
#include "settings/server_lists.h"
#include "settings/settings_values.h"
#include "widgets/combo_lists.h"
#include "widgets/form_widgets.h"
#include "widgets/page_services.h"

#include <QApplication>
#include <QComboBox>
#include <QCoroFuture>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QtConcurrent>

namespace velt {

namespace {

// The row's key: section, a blank, the record's index in its section ("2 7").
constexpr int KeyRole = Qt::UserRole + 1;

void error(const QString& text) {
    dialogs().message(ProductName, text, Dialogs::Icon::Error);
}

// The two blocking resolver calls on a worker thread. They start outside the coroutine: GCC 12
// destroys a capturing lambda inside a co_await expression twice.
QFuture<QString> lookupHostNameLater(const DnsAddressConverter& converter, quint32 address) {
    return QtConcurrent::run([converter, address] { return converter.LookupHostName(address); });
}

QFuture<std::optional<IpAddress>> resolveServerLater(const DnsAddressConverter& converter, const QString& text) {
    return QtConcurrent::run([converter, text] { return converter.ResolveServer(text); });
}

} // namespace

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

    connect(DNSQuery, &QPushButton::clicked, this, [this] { this->services().startOperation(query()); });
    connect(DNSClear, &QPushButton::clicked, this, &DnsPage::clear);
    connect(DNSLV, &QTreeWidget::itemDoubleClicked, this, &DnsPage::openDetails);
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
    LoadDnsServerBox();
}

void DnsPage::saveSettings() {
    saveComboList(DNSServer, DnsListName);
}

void DnsPage::LoadDnsServerBox() {
    services().SetStatus(QStringLiteral("Loading DNS Server Values"));
    QStringList extra;
    for (int i = 0; i <= 20; ++i) {
        const QString value =
            LoadSettingValue(QStringLiteral("DNSServer%1").arg(i, 2, 10, QLatin1Char('0')), QString()).trimmed();
        if (value.isEmpty())
            break;
        extra.append(value);
    }
    appendComboEntries(DNSServer, extra);
    if (DNSServer->count() == 0) {
        // The IPv4 servers first, as before IPv6 servers were listed: the first one stays the choice.
        QStringList system;
        QStringList ipv6;
        for (const IpAddress& address : DnsResolver::systemServerAddressesFrom())
            (address.isV4() ? system : ipv6).append(address.text());
        system += ipv6;
        appendComboEntries(DNSServer, system);
    }
    if (DNSServer->count() > 0)
        DNSServer->setCurrentIndex(0);
    else
        error(QStringLiteral("No DNS Servers could Be Found! Please Supply One."));
}

void DnsPage::setButtonsEnabled(bool enabled) {
    DNSQuery->setEnabled(enabled);
    DNSClear->setEnabled(enabled);
}

QCoro::Task<> DnsPage::queryFailed(QString message) {
    // The failures before the query is sent: the message, the end of the run, "Query Failed".
    QPointer<DnsPage> self(this);
    error(message);
    co_await services().runContext().activityDone();
    if (!self)
        co_return;
    setButtonsEnabled(true);
    services().SetStatus(QStringLiteral("Query Failed"));
    emit queryFinished();
}

QCoro::Task<> DnsPage::query() {
    // The page may go while any step below is awaited (its window taken down): after every co_await
    // nothing of the page is touched unless it is still there. What the run needs across a wait
    // lives in this frame, not in the page.
    QPointer<DnsPage> self(this);
    RunContext& context = services().runContext();
    DNSLV->clear();
    QString name = services().hostBox()->currentText(); // as typed: blanks are a name too
    co_await context.activityTick();
    if (!self)
        co_return;
    setButtonsEnabled(false);

    if (name.isEmpty()) {
        co_await queryFailed(QStringLiteral("Please Specify A Domain or Hostname To Query For"));
        co_return;
    }
    const auto type = static_cast<quint16>(DNSQueryType->currentData().toInt());

    const DnsAddressConverter converter = m_converter;
    if (!NormalizeAddress(name).isEmpty()) {
        services().SetStatus(QStringLiteral("Finding Hostname..."));
        const quint32 address = converter.TextToAddress(name);
        QFuture<QString> lookup = lookupHostNameLater(converter, address);
        name = co_await lookup;
        if (!self)
            co_return;
    } else if (const std::optional<IpAddress> address = IpAddress::parse(name); address && !address->isV4()) {
        // An IPv6 address asks about its ip6.arpa name (a PTR query gives its host name).
        name = address->reverseZoneName();
    }

    // An IPv4 server (or a name with an IPv4 address) as always; else an IPv6 address as typed, or
    // the IPv6 address of a name that has only those.
    const QString serverText = DNSServer->currentText();
    QFuture<std::optional<IpAddress>> resolving = resolveServerLater(converter, serverText);
    const std::optional<IpAddress> server = co_await resolving;
    if (!self)
        co_return;
    co_await context.activityTick();
    if (!self)
        co_return;
    if (!server) {
        DNSServer->setFocus();
        co_await queryFailed(QStringLiteral("Could Not Get An Address For Server '") + serverText + QLatin1Char('\''));
        co_return;
    }

    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The resolver of this run is a copy in this frame: the exchange writes its outcome there, and
    // the page takes it over only if it is still there when the answer (or the time-out) comes.
    DnsResolver resolver = m_resolver;
    resolver.SetServer(*server);
    resolver.SetPort(53);
    resolver.SetTimeout(timeoutMs);
    services().SetStatus(QStringLiteral("Sending Query..."));
    // The exchange runs on a worker thread: painting, input and the lights go on meanwhile.
    const DnsResponse response = co_await resolver.queryAsync(name, type, 1);
    if (!self) {
        QApplication::restoreOverrideCursor();
        co_return;
    }
    m_resolver = resolver;
    m_response = response;
    co_await context.activityTick();
    if (!self) {
        QApplication::restoreOverrideCursor();
        co_return;
    }

    if (resolver.LastError() != 0) {
        error(QStringLiteral("Query Failed: ") + QueryErrorText(resolver.LastError()));
        services().SetStatus(QStringLiteral("Query Failed"));
    } else if (response.ResponseCode() != 0) {
        error(QStringLiteral("DNS Server Returned An Error: ") + RcodeText(response.ResponseCode()));
        services().SetStatus(QStringLiteral("Query Failed"));
    } else {
        services().SetStatus(QStringLiteral("Retrieving Results..."));
        rememberComboEntry(services().hostBox());
        co_await context.activityTick();
        for (int section = 1; section <= 3 && self; ++section) {
            const DnsRecordList& list = response.section(section);
            for (int index = 1; index <= list.Count() && self; ++index) {
                co_await context.activityTick();
                if (self)
                    addRow(section, index, list.Item(index));
            }
        }
        if (!self) {
            QApplication::restoreOverrideCursor();
            co_return;
        }
    }

    setButtonsEnabled(true);
    co_await context.activityDone();
    QApplication::restoreOverrideCursor();
    if (!self)
        co_return;
    services().SetStatus(QStringLiteral("Ready"));
    emit queryFinished();
}

void DnsPage::addRow(int section, int index, const DnsRecord& record) {
    auto* item = new QTreeWidgetItem(DNSLV);
    item->setText(0, record.Name);
    item->setText(1, TypeMnemonic(record.Type));
    item->setText(2, RecordDataText(record));
    const QList<QIcon>& icons = services().dnsImages();
    if (section - 1 < icons.size())
        item->setIcon(0, icons[section - 1]);
    item->setData(0, KeyRole, QStringLiteral("%1 %2").arg(section).arg(index));
}

void DnsPage::clear() {
    DNSLV->clear();
    services().startOperation(clearDone());
}

QCoro::Task<> DnsPage::clearDone() {
    co_await services().runContext().activityDone();
}

void DnsPage::openDetails() {
    PageServices& s = services();
    RowCopy(DNSLV, 1,
            {[&s] { return s.toolsIdle(); },
             [&s](const QString& text) {
                 s.SetStatus(text);
             }});
    const QTreeWidgetItem* item = DNSLV->currentItem();
    if (!item || !item->isSelected())
        return; // nothing chosen: nothing to show, and nothing to say
    const QString key = item->data(0, KeyRole).toString();
    bool sectionOk = false, indexOk = false;
    const int section = key.left(1).toInt(&sectionOk);
    const int index = key.mid(2).toInt(&indexOk);
    if (!sectionOk || !indexOk || section < 1 || section > 3)
        return;
    DNSDetails details(s.ownerWindow());
    details.m_oRec = m_response.section(section).Item(index);
    details.exec(); // modal, owned by the main window, which waits until it closes
}

} // namespace velt
