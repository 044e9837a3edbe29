#pragma once

#include "widgets/tool_page.h"

class QAbstractButton;
class QGroupBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace velt {

// The port scanner page: local or remote host, the port range, the per-port timeout, progress and
// the list of ports.
class PortScanPage : public ToolPage {
    Q_OBJECT
public:
    PortScanPage(PageServices& services, QGroupBox* frame, QObject* parent);

    QAbstractButton* defaultButton() const override;
    void loadSettings() override;
    void saveSettings() override;

    QRadioButton* ScanLocalPorts = nullptr;
    QRadioButton* ScanRemotePorts = nullptr;
    QLineEdit* PortScanIP = nullptr;
    QLineEdit* ScanBeginPort = nullptr;
    QLineEdit* ScanEndPort = nullptr;
    QLineEdit* PScanMS = nullptr;
    QPushButton* ScanPortsButton = nullptr;
    QPushButton* ScanPortsStopButton = nullptr;
    QProgressBar* PScanPB = nullptr;
    QTreeWidget* PORTSCANLV = nullptr;
};

} // namespace velt
