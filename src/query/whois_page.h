#pragma once

#include "query/query_end.h"
#include "widgets/tool_page.h"

class QAbstractButton;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace velt {

class ProjectWinsock;
class WhoisQuery;

// The whois page: a server, a domain and the server's answer.
class WhoisPage : public ToolPage {
    Q_OBJECT
public:
    WhoisPage(PageServices& services, ProjectWinsock& connection, QGroupBox* frame, QObject* parent);

    QAbstractButton* defaultButton() const override;
    void loadSettings() override;
    void saveSettings() override;
    void stop() override;

    // The click on `WhoisButton`: starts a query, or stops the running one.
    void WhoisButton_Click();
    WhoisQuery& query() const { return *m_query; }

    QComboBox* WhoisServer = nullptr;
    QLineEdit* WhoisDomain = nullptr;
    QPushButton* WhoisButton = nullptr;
    QPlainTextEdit* txtWhois = nullptr;

private:
    void showIdle();
    void appendText(const QString& text);
    // One slice of what has come, into the box; the rest in the next turns of the event loop.
    void flushSlice();
    // All that has come, into the box at once (the query has ended).
    void flushPending();
    void insertAtEnd(const QString& text);

    // The most characters put into the box in one turn of the event loop.
    static constexpr qsizetype InsertSlice = 4 * 1024;

    ProjectWinsock& m_connection;
    WhoisQuery* m_query = nullptr;
    QString m_pending; // received in this turn of the event loop, not yet in the box
};

} // namespace velt
