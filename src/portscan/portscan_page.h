#pragma once

#include <QObject>

class QGroupBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace velt {

class VeltNTForm;

// The port scanner page: local or remote host, the port range, the per-port timeout, progress and
// the list of ports.
class PortScanPage : public QObject {
    Q_OBJECT
public:
    PortScanPage(VeltNTForm* form, QGroupBox* frame);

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
