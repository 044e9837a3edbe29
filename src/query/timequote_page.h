#pragma once

#include "query/query_end.h"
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

class ProjectWinsock;
class QuoteQuery;
class TimeQuery;

// The time and quote of the day page: two small clients, each with a server box and a start/stop
// picture button whose caption below it tells its state.
class TimeQuotePage : public ToolPage {
    Q_OBJECT
public:
    TimeQuotePage(PageServices& services, ProjectWinsock& connection, QGroupBox* frame, QObject* parent);

    QAbstractButton* defaultButton() const override;
    void loadSettings() override;
    void saveSettings() override;
    void stop() override;

    // The clicks of the page's three buttons.
    void GetQOD_Click();
    void GetTime_Click();
    void UpdateTime_Click();
    QuoteQuery& quoteQuery() const { return *m_quote; }
    TimeQuery& timeQuery() const { return *m_time; }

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

private:
    void quoteStopped(QueryEnd how);
    void timeStopped(QueryEnd how);

    ProjectWinsock& m_connection;
    QuoteQuery* m_quote = nullptr;
    TimeQuery* m_time = nullptr;
};

} // namespace velt
