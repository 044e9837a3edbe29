#pragma once

#include <QObject>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace velt {

class VeltNTForm;

// The IP scanner page: a start address, the last octet of the end address, and the list of names.
class IpScanPage : public QObject {
    Q_OBJECT
public:
    IpScanPage(VeltNTForm* form, QGroupBox* frame);

    QGroupBox* IPSeriesFrame = nullptr;
    QLabel* ScanStartIPLabel = nullptr;
    QLineEdit* StartIP = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* ScanEndIPLabel = nullptr;
    QLabel* FirstThree = nullptr;
    QLineEdit* EndIP = nullptr;
    QPushButton* LoadIP = nullptr;
    QPushButton* IPScanStart = nullptr;
    QPushButton* IPScanStop = nullptr;
    QTreeWidget* IPSCANLV = nullptr;
};

} // namespace velt
