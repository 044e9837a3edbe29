#pragma once

#include "widgets/tool_page.h"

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
