#include "query/time_query.h"

#include "core/run_context.h"
#include "net/error_texts.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "query/gmt_time.h"
#include "query/project_winsock.h"

#include <QPointer>

namespace velt {

TimeQuery::TimeQuery(ProjectWinsock& connection, QObject* parent) : TimeQuery(connection, systemClock(), parent) {}

TimeQuery::TimeQuery(ProjectWinsock& connection, const Clock& clock, QObject* parent)
    : QObject(parent), m_connection(connection), m_clock(clock) {
    m_connectionAlive = &m_connection;
    m_connection.setHandler(ProjectWinsock::TimeTool, this);
}

TimeQuery::~TimeQuery() {
    // The window may take its connection down before its pages.
    if (m_connectionAlive)
        m_connection.setHandler(ProjectWinsock::TimeTool, nullptr);
}

QCoro::Task<> TimeQuery::start(QString entry) {
    QPointer<TimeQuery> self(this);
    const QString host = TimeServerHost(entry);
    m_connection.Close();
    m_running = true;
    m_failureCode = 0;
    RunContext& context = m_connection.runContext();
    co_await context.activityTick();
    if (!self || !m_running)
        co_return;
    m_connection.setCurrentTool(ProjectWinsock::TimeTool);
    context.setStatus(QStringLiteral("Querying Time Server..."));
    m_reply.clear();
    m_text.clear();
    m_connectedAtMs = -1;
    emit timeTextChanged(m_text);
    m_connection.Connect(host, Port);
}

QCoro::Task<> TimeQuery::cancel() {
    m_connection.Close();
    m_running = false;
    emit stopped(QueryEnd::Cancelled);
    RunContext& context = m_connection.runContext();
    context.setStatus(QStringLiteral("Time Query Cancelled"));
    co_await context.activityDone();
}

void TimeQuery::connected() {
    m_connectedAtMs = m_clock.elapsedMs();
}

void TimeQuery::dataArrived(const QByteArray& data) {
    m_reply.append(data.left(ReplyCap - m_reply.size()));
}

QCoro::Task<> TimeQuery::serverClosed() {
    // Half the time the connection stood is the one-way delay the server's time is late by.
    const qint64 stood = m_connectedAtMs < 0 ? 0 : m_clock.elapsedMs() - m_connectedAtMs;
    m_delay = static_cast<double>(stood) / 1000.0 / 2.0;
    m_text = ReplyToTimeText(m_reply, m_delay);
    if (m_text.isEmpty())
        dialogs().message(QStringLiteral("Invalid Response "),
                          QStringLiteral("NTP Server returned an invalid response."), Dialogs::Icon::Error);
    emit timeTextChanged(m_text);
    m_running = false;
    m_connection.runContext().setStatus(QStringLiteral("Time Query Complete"));
    emit stopped(QueryEnd::ServerClosed);
    co_return;
}

QCoro::Task<> TimeQuery::failed(int socketErrorCode) {
    m_failureCode = socketErrorCode;
    m_running = false;
    emit stopped(QueryEnd::Failed);
    RunContext& context = m_connection.runContext();
    context.setStatus(QStringLiteral("Time Query Failed: ") + SocketErrorText(socketErrorCode));
    co_await context.activityDone();
}

} // namespace velt

// Meta-object code beside its class: a module linking this class needs no other (see velt_cli_module).
#include "moc_time_query.cpp"
