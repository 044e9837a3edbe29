#include "query/quote_query.h"

#include "core/run_context.h"
#include "net/error_texts.h"
#include "query/project_winsock.h"

#include <QPointer>

namespace velt {

QuoteQuery::QuoteQuery(ProjectWinsock& connection, QObject* parent) : QObject(parent), m_connection(connection) {
    m_connectionAlive = &m_connection;
    m_connection.setHandler(ProjectWinsock::QodTool, this);
}

QuoteQuery::~QuoteQuery() {
    // The window may take its connection down before its pages.
    if (m_connectionAlive)
        m_connection.setHandler(ProjectWinsock::QodTool, nullptr);
}

QCoro::Task<> QuoteQuery::start(QString server) {
    QPointer<QuoteQuery> self(this);
    m_connection.Close();
    m_running = true;
    m_failureCode = 0;
    RunContext& context = m_connection.runContext();
    co_await context.activityTick();
    if (!self || !m_running)
        co_return;
    m_connection.setCurrentTool(ProjectWinsock::QodTool);
    context.setStatus(QStringLiteral("Querying QOD Server..."));
    m_result.clear();
    emit cleared();
    m_connection.Connect(server, Port);
}

QCoro::Task<> QuoteQuery::cancel() {
    m_connection.Close();
    m_running = false;
    emit stopped(QueryEnd::Cancelled);
    RunContext& context = m_connection.runContext();
    context.setStatus(QStringLiteral("QOD Query Cancelled"));
    co_await context.activityDone();
}

void QuoteQuery::dataArrived(const QByteArray& data) {
    const QString shown = m_result.append(QString::fromLatin1(data));
    if (!shown.isEmpty())
        emit appended(shown);
}

QCoro::Task<> QuoteQuery::serverClosed() {
    const QString rest = m_result.finish();
    if (!rest.isEmpty())
        emit appended(rest);
    m_running = false;
    emit stopped(QueryEnd::ServerClosed);
    co_return;
}

QCoro::Task<> QuoteQuery::failed(int socketErrorCode) {
    m_failureCode = socketErrorCode;
    m_running = false;
    emit stopped(QueryEnd::Failed);
    RunContext& context = m_connection.runContext();
    context.setStatus(QStringLiteral("QOD Query Failed: ") + SocketErrorText(socketErrorCode));
    co_await context.activityDone();
}

} // namespace velt

// Meta-object code beside its class: a module linking this class needs no other (see velt_cli_module).
#include "moc_quote_query.cpp"
