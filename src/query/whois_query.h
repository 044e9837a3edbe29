#pragma once

#include "query/query_end.h"
#include "query/query_handler.h"
#include "query/result_text.h"

#include <QObject>
#include <QPointer>
#include <QString>

namespace velt {

class ProjectWinsock;

// The whois client on the shared query connection: the domain as typed + CR LF to port 43, the
// answer shown piece by piece as it arrives, until the server closes.
class WhoisQuery : public QObject, public QueryHandler {
    Q_OBJECT
public:
    static constexpr quint16 Port = 43;

    explicit WhoisQuery(ProjectWinsock& connection, QObject* parent = nullptr);
    ~WhoisQuery() override;

    // The start branch of the whois button: names the tool, says so, waits half a second, empties
    // the answer and connects to the server as typed (on the whois port unless a referral named
    // another).
    QCoro::Task<> start(QString server, QString domain, quint16 port = Port);
    // The stop branch: closes the connection; the answer so far stays.
    QCoro::Task<> cancel();
    // Between start and the server's close (or a stop, or a failed connection).
    bool running() const { return m_running; }

    const ResultText& result() const { return m_result; }
    QString text() const { return m_result.text(); }

    void connected() override;
    void dataArrived(const QByteArray& data) override;
    QCoro::Task<> serverClosed() override;
    QCoro::Task<> failed(int socketErrorCode) override;
    // The socket error that ended the last query (0 when none did).
    int failureCode() const { return m_failureCode; }

signals:
    // The answer box is emptied.
    void cleared();
    // Text to add at the end of the answer box.
    void appended(const QString& text);
    // The answer box's whole text is replaced (an empty answer).
    void replaced(const QString& text);
    // The query ended (server's close, stop or failure): the button goes back to idle.
    void stopped(velt::QueryEnd how);

private:
    ProjectWinsock& m_connection;
    QPointer<ProjectWinsock> m_connectionAlive;
    ResultText m_result;
    QString m_domain;
    bool m_running = false;
    int m_failureCode = 0;
    quint64 m_run = 0; // which start a waiting step belongs to
};

} // namespace velt
