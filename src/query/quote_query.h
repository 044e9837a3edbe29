#pragma once

#include "query/query_end.h"
#include "query/query_handler.h"
#include "query/result_text.h"

#include <QObject>
#include <QPointer>
#include <QString>

namespace velt {

class ProjectWinsock;

// The quote-of-the-day client on the shared query connection: connect to port 17, send nothing,
// show what the server sends until it closes.
class QuoteQuery : public QObject, public QueryHandler {
    Q_OBJECT
public:
    static constexpr quint16 Port = 17;

    explicit QuoteQuery(ProjectWinsock& connection, QObject* parent = nullptr);
    ~QuoteQuery() override;

    // The start branch of the quote button.
    QCoro::Task<> start(QString server);
    // The stop branch.
    QCoro::Task<> cancel();
    bool running() const { return m_running; }

    const ResultText& result() const { return m_result; }
    QString text() const { return m_result.text(); }

    void dataArrived(const QByteArray& data) override;
    QCoro::Task<> serverClosed() override;
    QCoro::Task<> failed(int socketErrorCode) override;
    // The socket error that ended the last query (0 when none did).
    int failureCode() const { return m_failureCode; }

signals:
    void cleared();
    void appended(const QString& text);
    void stopped(velt::QueryEnd how);

private:
    ProjectWinsock& m_connection;
    QPointer<ProjectWinsock> m_connectionAlive;
    ResultText m_result;
    bool m_running = false;
    int m_failureCode = 0;
};

} // namespace velt
