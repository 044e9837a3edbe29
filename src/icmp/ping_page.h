#pragma once

#include "widgets/tool_page.h"

#include <QCoroTask>

class QAbstractButton;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace velt {

// The ping page: count, payload text, pause and time-to-live; the host comes from the shared box.
class PingPage : public ToolPage {
    Q_OBJECT
public:
    PingPage(PageServices& services, QGroupBox* frame, QObject* parent);

    QAbstractButton* defaultButton() const override;
    void loadSettings() override;
    void saveSettings() override;

    // The time-to-live choices 1 to 255, the last one selected.
    void fillTtlBox();

    // The whole series of a Start click, from the checks of the fields to "Ping Complete".
    QCoro::Task<> runSeries();

    QGroupBox* PingOptionsFrame = nullptr;
    QLineEdit* PingTimes = nullptr;
    QLineEdit* PingText = nullptr;
    QLineEdit* PingDelay = nullptr;
    QComboBox* PacketTTL = nullptr;
    QPushButton* PingStart = nullptr;
    QPushButton* PingStop = nullptr;
    QTreeWidget* PINGLV = nullptr;
};

} // namespace velt
