#pragma once

#include "widgets/tool_page.h"

#include <QCoroTask>

class QAbstractButton;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QTreeWidget;

namespace velt {

// The traceroute page: the host comes from the shared host box.
class TraceroutePage : public ToolPage {
    Q_OBJECT
public:
    TraceroutePage(PageServices& services, QGroupBox* frame, QObject* parent);

    QAbstractButton* defaultButton() const override;
    void loadSettings() override;
    void saveSettings() override;

    // A Start click: the checks, the look-ups of the host, the trace, "Traceroute Complete".
    QCoro::Task<> runTrace();

    QCheckBox* ResolveHosts = nullptr;
    QPushButton* TRStartButton = nullptr;
    QPushButton* TRStopButton = nullptr;
    QTreeWidget* TRLV = nullptr;
};

} // namespace velt
