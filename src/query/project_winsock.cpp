#include "query/project_winsock.h"

#include "net/ip_address.h"
#include "net/name_resolution.h"
#include "net/winsock_codes.h"

#include "core/run_context.h"
#include "query/query_handler.h"

#include <QCoroTask>
#include <QNetworkProxy>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace velt {

ProjectWinsock::ProjectWinsock(RunContext& context, QObject* parent)
    : QObject(parent), m_context(context), m_socket(new QTcpSocket(this)), m_connectTimer(new QTimer(this)) {
    setObjectName(QStringLiteral("ProjectWinsock"));
    // Whois, time and quote servers are spoken to directly, never through a proxy of the desktop.
    m_socket->setProxy(QNetworkProxy::NoProxy);
    // Without a bound the socket takes in all the system holds at every read, megabytes from a
    // server that sends at full speed, and each such read holds the window for tens of
    // milliseconds. Bounded, every turn of the event loop handles a small piece and the server
    // waits (the connection's own flow control) until the window asks for more.
    m_socket->setReadBufferSize(ReadPieceBytes);
    m_connectTimer->setSingleShot(true);
    connect(m_connectTimer, &QTimer::timeout, this, [this] { onError(QAbstractSocket::SocketTimeoutError); });
    connect(m_socket, &QTcpSocket::connected, this, &ProjectWinsock::onConnected);
    connect(m_socket, &QTcpSocket::readyRead, this, &ProjectWinsock::onReadyRead);
    connect(m_socket, &QTcpSocket::bytesWritten, this, [this] { startDetached(m_context.activityTick()); });
    connect(m_socket, &QTcpSocket::disconnected, this, [this] { startDetached(closedByServer()); });
    connect(m_socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) { onError(error); });
}

ProjectWinsock::~ProjectWinsock() {
    // Closing the window closes the connection; no event may reach a tool that is going away.
    m_socket->blockSignals(true);
    m_socket->abort();
}

QString ProjectWinsock::currentTool() const {
    return m_getTool ? m_getTool() : m_ownTool;
}

void ProjectWinsock::setCurrentTool(const QString& tool) {
    if (m_setTool)
        m_setTool(tool);
    else
        m_ownTool = tool;
}

void ProjectWinsock::bindCurrentTool(std::function<QString()> get, std::function<void(const QString&)> set) {
    m_getTool = std::move(get);
    m_setTool = std::move(set);
}

void ProjectWinsock::setHandler(const QString& tool, QueryHandler* handler) {
    if (handler)
        m_handlers.insert(tool, handler);
    else
        m_handlers.remove(tool);
}

QueryHandler* ProjectWinsock::handlerFor(const QString& tool) const {
    return m_handlers.value(tool, nullptr);
}

void ProjectWinsock::Connect(const QString& host, quint16 port) {
    Close();
    m_startedBy = currentTool();
    m_connectTimer->start(m_connectTimeoutMs);
    m_port = port;
    // An address as typed is used at once; an IPv6 one may come in brackets ("[2001:db8::1]", as
    // in URLs), and the socket takes it bare.
    const std::optional<IpAddress> literal = IpAddress::parse(host);
    if (literal && m_choice == AddressChoice::PreferV4) {
        m_socket->connectToHost(literal->text(), port);
        return;
    }
    // A name is resolved here rather than by the socket, so that its IPv4 addresses come first
    // whatever order the system's resolver prefers, and each address is tried in turn within the
    // one connect deadline.
    m_resolving = true;
    QCoro::connect(resolveThenConnect(host, port, m_generation), this, [] {});
}

QCoro::Task<> ProjectWinsock::resolveThenConnect(QString host, quint16 port, quint64 query) {
    QPointer<ProjectWinsock> self(this);
    QCoro::Task<HostAddresses> lookup = HostAddressesOf(m_context, host, m_choice);
    const HostAddresses found = co_await std::move(lookup);
    if (!self || m_generation != query)
        co_return;
    m_resolving = false;
    m_untried.clear();
    for (const IpAddress& address : found.addresses)
        m_untried.append(address.text());
    m_port = port;
    if (!connectNext()) {
        QueryHandler* handler = handlerFor(m_startedBy);
        Close();
        if (handler)
            startDetached(failedConnection(handler, winsockErrorFromSocketError(QAbstractSocket::HostNotFoundError)));
    }
}

bool ProjectWinsock::connectNext() {
    if (m_untried.isEmpty())
        return false;
    const QSignalBlocker quiet(m_socket);
    m_socket->abort();
    m_socket->connectToHost(m_untried.takeFirst(), m_port);
    return true;
}

void ProjectWinsock::SendData(const QString& text) {
    m_socket->write(text.toLatin1());
}

void ProjectWinsock::Close() {
    // A close from this side raises no closed event, and whatever was under way for the earlier
    // query (a name lookup, a pending finish) no longer belongs to anyone.
    ++m_generation;
    m_resolving = false;
    m_untried.clear();
    m_connectTimer->stop();
    const QSignalBlocker quiet(m_socket);
    m_socket->abort();
}

int ProjectWinsock::State() const {
    return m_resolving ? static_cast<int>(QAbstractSocket::HostLookupState) : static_cast<int>(m_socket->state());
}

void ProjectWinsock::onConnected() {
    m_connectTimer->stop();
    m_untried.clear();
    if (QueryHandler* handler = handlerFor(currentTool()))
        handler->connected();
    startDetached(m_context.activityTick());
}

void ProjectWinsock::onReadyRead() {
    const QByteArray data = m_socket->readAll();
    if (data.isEmpty())
        return;
    if (QueryHandler* handler = handlerFor(currentTool()))
        handler->dataArrived(data);
}

void ProjectWinsock::onError(int socketError) {
    const auto error = static_cast<QAbstractSocket::SocketError>(socketError);
    // The server's own close after an answer is the normal end; the closed event handles it.
    if (error == QAbstractSocket::RemoteHostClosedError && m_socket->state() != QAbstractSocket::ConnectingState &&
        m_socket->state() != QAbstractSocket::HostLookupState)
        return;
    // A name with more addresses goes on to the next while the connect deadline lasts.
    if (error != QAbstractSocket::SocketTimeoutError && m_socket->state() != QAbstractSocket::ConnectedState &&
        connectNext())
        return;
    QueryHandler* handler = handlerFor(m_startedBy);
    Close();
    if (handler)
        startDetached(failedConnection(handler, winsockErrorFromSocketError(error)));
}

QCoro::Task<> ProjectWinsock::failedConnection(QueryHandler* handler, int code) {
    co_await handler->failed(code);
}

QCoro::Task<> ProjectWinsock::closedByServer() {
    QPointer<ProjectWinsock> self(this);
    // Whatever came with the close is still part of the answer.
    onReadyRead();
    emit serverClosed();
    Close();
    // A query started (or a stop clicked) while this finish waits makes the rest of it stale.
    const quint64 query = m_generation;
    const auto stale = [&] {
        return !self || m_generation != query;
    };
    co_await m_context.activityTick();
    if (stale())
        co_return;
    if (QueryHandler* handler = handlerFor(currentTool()))
        co_await handler->serverClosed();
    if (stale())
        co_return;
    co_await m_context.pacePause(0.5);
    if (stale())
        co_return;
    co_await m_context.activityDone();
    if (!self)
        co_return;
    m_context.setStatus(QStringLiteral("Complete"));
    emit finished();
}

void ProjectWinsock::startDetached(QCoro::Task<> task) {
    if (m_runner)
        m_runner(std::move(task));
    else
        QCoro::connect(std::move(task), this, [] {});
}

} // namespace velt

// Meta-object code beside its class: a module linking this class needs no other (see velt_cli_module).
#include "moc_project_winsock.cpp"
