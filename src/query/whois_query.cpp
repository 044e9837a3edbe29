#include "query/whois_query.h"

#include "core/run_context.h"
#include "net/error_texts.h"
#include "query/project_winsock.h"

#include <QPointer>

#include <algorithm>

namespace velt {

namespace {
// An answer of nothing but blanks counts as no answer; line breaks and other bytes are an answer.
bool onlySpaces(const QString& text) {
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c == QLatin1Char(' '); });
}
} // namespace

WhoisQuery::WhoisQuery(ProjectWinsock& connection, QObject* parent) : QObject(parent), m_connection(connection) {
    m_connectionAlive = &m_connection;
    m_connection.setHandler(ProjectWinsock::WhoisTool, this);
}

WhoisQuery::~WhoisQuery() {
    // The window may take its connection down before its pages.
    if (m_connectionAlive)
        m_connection.setHandler(ProjectWinsock::WhoisTool, nullptr);
}

QCoro::Task<> WhoisQuery::start(QString server, QString domain, quint16 port) {
    QPointer<WhoisQuery> self(this);
    m_connection.Close();
    const quint64 run = ++m_run;
    m_running = true;
    m_failureCode = 0;
    m_domain = domain;
    m_connection.setCurrentTool(ProjectWinsock::WhoisTool);
    RunContext& context = m_connection.runContext();
    context.setStatus(QStringLiteral("Querying Whois Server..."));
    co_await context.pacePause(0.5);
    if (!self || m_run != run || !m_running)
        co_return; // stopped while waiting
    m_result.clear();
    emit cleared();
    m_connection.Connect(server, port);
}

QCoro::Task<> WhoisQuery::cancel() {
    m_connection.Close();
    ++m_run;
    m_running = false;
    emit stopped(QueryEnd::Cancelled);
    RunContext& context = m_connection.runContext();
    context.setStatus(QStringLiteral("Whois Query Cancelled"));
    co_await context.activityDone();
}

void WhoisQuery::connected() {
    // The line is the query itself (RFC 3912): a "whois " before the domain would make every
    // registry look up that text and answer "no match". The domain goes as typed; the server
    // decides what blanks mean.
    m_connection.SendData(m_domain + QStringLiteral("\r\n"));
}

void WhoisQuery::dataArrived(const QByteArray& data) {
    const QString shown = m_result.append(QString::fromLatin1(data));
    if (!shown.isEmpty())
        emit appended(shown);
}

QCoro::Task<> WhoisQuery::serverClosed() {
    const QString rest = m_result.finish();
    if (!rest.isEmpty())
        emit appended(rest);
    m_running = false;
    emit stopped(QueryEnd::ServerClosed);
    if (onlySpaces(m_result.text())) {
        m_result.clear();
        m_result.append(QStringLiteral("No Data Returned."));
        emit replaced(m_result.text());
    }
    co_return;
}

QCoro::Task<> WhoisQuery::failed(int socketErrorCode) {
    m_failureCode = socketErrorCode;
    m_running = false;
    emit stopped(QueryEnd::Failed);
    RunContext& context = m_connection.runContext();
    context.setStatus(QStringLiteral("Whois Query Failed: ") + SocketErrorText(socketErrorCode));
    co_await context.activityDone();
}

} // namespace velt

// Meta-object code beside its class: a module linking this class needs no other (see velt_cli_module).
#include "moc_whois_query.cpp"
