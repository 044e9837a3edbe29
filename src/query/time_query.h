#pragma once

#include "query/query_end.h"
#include "query/query_handler.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

namespace velt {

class Clock;
class ProjectWinsock;

// The time client on the shared query connection: connect to port 37, send nothing, collect the
// server's four bytes until it closes, and turn them into the UTC date and time, corrected by half
// the time the connection stood.
class TimeQuery : public QObject, public QueryHandler {
    Q_OBJECT
public:
    static constexpr quint16 Port = 37;
    // Far more than any valid reply; a server that keeps sending past it cannot fill the memory.
    static constexpr qsizetype ReplyCap = 64;

    // The delay is measured on the given clock (monotonic unless a test gives its own).
    explicit TimeQuery(ProjectWinsock& connection, QObject* parent = nullptr);
    TimeQuery(ProjectWinsock& connection, const Clock& clock, QObject* parent = nullptr);
    ~TimeQuery() override;

    // The start branch of the time button: the host is cut out of the "(Location) host" entry.
    QCoro::Task<> start(QString entry);
    // The stop branch.
    QCoro::Task<> cancel();
    bool running() const { return m_running; }

    // `TimeReply`: the bytes received so far (at most ReplyCap of them).
    const QByteArray& timeReply() const { return m_reply; }
    // `TimeDelay`: the one-way delay in seconds of the last completed query.
    double timeDelay() const { return m_delay; }
    // The text of the last completed query; empty when its reply was invalid.
    const QString& timeText() const { return m_text; }

    void connected() override;
    void dataArrived(const QByteArray& data) override;
    QCoro::Task<> serverClosed() override;
    QCoro::Task<> failed(int socketErrorCode) override;
    // The socket error that ended the last query (0 when none did).
    int failureCode() const { return m_failureCode; }

signals:
    // The time box's new text (emptied at start, filled at the end).
    void timeTextChanged(const QString& text);
    void stopped(velt::QueryEnd how);

private:
    ProjectWinsock& m_connection;
    QPointer<ProjectWinsock> m_connectionAlive;
    const Clock& m_clock;
    QByteArray m_reply;
    qint64 m_connectedAtMs = -1;
    double m_delay = 0;
    QString m_text;
    bool m_running = false;
    int m_failureCode = 0;
};

} // namespace velt
