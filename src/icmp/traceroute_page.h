#pragma once

#include <QObject>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QTreeWidget;

namespace velt {

class VeltNTForm;

// The traceroute page: the host comes from the shared host box.
class TraceroutePage : public QObject {
    Q_OBJECT
public:
    TraceroutePage(VeltNTForm* form, QGroupBox* frame);

    QCheckBox* ResolveHosts = nullptr;
    QPushButton* TRStartButton = nullptr;
    QPushButton* TRStopButton = nullptr;
    QTreeWidget* TRLV = nullptr;
};

} // namespace velt
