#pragma once

#include "widgets/tool_page.h"

class QAbstractButton;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace velt {

// The time and quote of the day page: two small clients, each with a server box and a start/stop
// picture button whose caption below it tells its state.
class TimeQuotePage : public ToolPage {
    Q_OBJECT
public:
    TimeQuotePage(PageServices& services, QGroupBox* frame, QObject* parent);

    QAbstractButton* defaultButton() const override;
    void loadSettings() override;
    void saveSettings() override;

    QGroupBox* TimeFrame = nullptr;
    QToolButton* GetTime = nullptr;
    QLabel* TimeLabel = nullptr;
    QComboBox* TimeServer = nullptr;
    QLineEdit* TimeText = nullptr;
    QPushButton* UpdateTime = nullptr;

    QGroupBox* Frame4 = nullptr;
    QToolButton* GetQOD = nullptr;
    QLabel* QODLabel = nullptr;
    QComboBox* QODServer = nullptr;
    QPlainTextEdit* QODText = nullptr;
};

} // namespace velt
