#pragma once

#include "widgets/tool_page.h"

class QAbstractButton;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace velt {

// The DNS page: query type, server, the query and clear buttons and the record list. The host
// name comes from the window's shared host box.
class DnsPage : public ToolPage {
    Q_OBJECT
public:
    DnsPage(PageServices& services, QGroupBox* frame, QObject* parent);

    QAbstractButton* defaultButton() const override;
    void loadSettings() override;
    void saveSettings() override;

    // Fills the type box with every known record type, "A - Address" first and selected.
    void fillTypeBox();

    QLabel* DomainLabel = nullptr;
    QComboBox* DNSQueryType = nullptr;
    QComboBox* DNSServer = nullptr;
    QPushButton* DNSQuery = nullptr;
    QPushButton* DNSClear = nullptr;
    QTreeWidget* DNSLV = nullptr;
};

} // namespace velt
