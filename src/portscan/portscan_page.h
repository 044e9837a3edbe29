#pragma once

#include "widgets/tool_page.h"

#include <QCoroTask>

class QAbstractButton;
class QGroupBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace velt {

class PortScanner;
struct PortScanRow;

// The port scanner page: local or remote host, the port range, the per-port timeout, progress and
// the list of ports.
class PortScanPage : public ToolPage {
    Q_OBJECT
public:
    PortScanPage(PageServices& services, QGroupBox* frame, QObject* parent);

    QAbstractButton* defaultButton() const override;
    void loadSettings() override;
    void saveSettings() override;
    // A closing window: abandon the pending connect or read so the scan ends after this port.
    void stop() override;

    // The scan's counters, shown in the summary (also counted by the shared query connection).
    PortScanner* scanner() const { return m_scanner; }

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

private:
    void ScanPortsButton_Click();
    void ScanPortsStopButton_Click();
    QCoro::Task<> scanPorts();
    QCoro::Task<> finishStop();
    void addRow(const PortScanRow& row);
    void setInputsEnabled(bool enabled);
    // Checks the typed values; on a fault says so on the status line, puts the focus on the field
    // and returns false.
    bool inputsValid();
    void backToIdle();

    PortScanner* m_scanner = nullptr;
    int m_scanPortNumber = 1;
    int m_endPort = 1;
    int m_timeoutMs = 500;
};

} // namespace velt
