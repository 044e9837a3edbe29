#pragma once

#include <QObject>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace velt {

class VeltNTForm;

// The DNS page: query type, server, the query and clear buttons and the record list. The host
// name comes from the window's shared host box.
class DnsPage : public QObject {
    Q_OBJECT
public:
    DnsPage(VeltNTForm* form, QGroupBox* frame);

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
