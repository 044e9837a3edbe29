#pragma once

#include "widgets/tool_page.h"

#include <QCoroTask>

class QAbstractButton;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace velt {

// The IP scanner page: a start address, the last octet of the end address, and the list of names.
class IpScanPage : public ToolPage {
    Q_OBJECT
public:
    IpScanPage(PageServices& services, QGroupBox* frame, QObject* parent);

    QAbstractButton* defaultButton() const override;
    void loadSettings() override;
    void saveSettings() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    // Keeps FirstThree and EndIP in step with the start address.
    void followStartAddress();
    // The checks of the fields and the walk over the range, to "Finished Scanning".
    QCoro::Task<> runScan();
    // The DNS --> button: the address of the host box's host into StartIP.
    QCoro::Task<> loadAddressFromHostBox();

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
