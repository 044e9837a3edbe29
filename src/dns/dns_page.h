#pragma once

#include "dns/dns_address_converter.h"
#include "dns/dns_resolver.h"
#include "dns/dns_response.h"
#include "widgets/tool_page.h"

#include <QCoroTask>

class QAbstractButton;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace velt {

// The DNS page: query type, server, the query and clear buttons and the record list. The host
// name comes from the window's shared host box. The page holds the resolver, the address
// converter and the response of the last query, which the rows' keys lead back to.
class DnsPage : public ToolPage {
    Q_OBJECT
public:
    DnsPage(PageServices& services, QGroupBox* frame, QObject* parent);

    QAbstractButton* defaultButton() const override;
    // Reads the stored DNS server list, then LoadDnsServerBox adds the extra and system servers.
    void loadSettings() override;
    void saveSettings() override;

    // Fills the type box with every known record type, "A - Address" first and selected.
    void fillTypeBox();
    // The extra servers of the settings (DNSServer00 ...), else the system's, into DNSServer.
    void LoadDnsServerBox();

    // The whole query, start to end (the DNSQuery button runs it).
    QCoro::Task<> query();
    // Removes the rows; the held response stays until the next query.
    void clear();
    // The row's record in the details window, after the row copy.
    void openDetails();

    // The held response of the last query.
    const DnsResponse& response() const { return m_response; }
    // The resolver's time-out in milliseconds (5000); tests shorten it.
    int timeoutMs = DnsResolver::DefaultTimeoutMs;

    QLabel* DomainLabel = nullptr;
    QComboBox* DNSQueryType = nullptr;
    QComboBox* DNSServer = nullptr;
    QPushButton* DNSQuery = nullptr;
    QPushButton* DNSClear = nullptr;
    QTreeWidget* DNSLV = nullptr;

signals:
    // A query ended (whatever the outcome); for tests and anyone waiting on the page.
    void queryFinished();

private:
    QCoro::Task<> queryFailed(QString message);
    QCoro::Task<> clearDone();
    void setButtonsEnabled(bool enabled);
    void addRow(int section, int index, const DnsRecord& record);

    DnsResolver m_resolver;
    DnsAddressConverter m_converter;
    DnsResponse m_response;
};

} // namespace velt
