#include "netbios/netbios_query.h"

#include "net/winsock_codes.h"
#include "netbios/netbios_module.h"

#include <QCoroAbstractSocket>
#include <QCoroFuture>
#include <QHostInfo>
#include <QNetworkDatagram>
#include <QPointer>
#include <QRandomGenerator>
#include <QUdpSocket>
#include <QtConcurrent/QtConcurrentRun>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>

namespace velt {

namespace {

QHostAddress resolveFirstIPv4(const QString& host) {
    const QHostInfo info = QHostInfo::fromName(host);
    for (const QHostAddress& address : info.addresses())
        if (address.protocol() == QAbstractSocket::IPv4Protocol)
            return address;
    return {};
}

} // namespace

NetBiosQuery::NetBiosQuery(QObject* parent, quint16 port)
    : QObject(parent), m_socket(new QUdpSocket(this)), m_port(port) {
    connect(m_socket, &QUdpSocket::readyRead, this, &NetBiosQuery::readPending);
    connect(m_socket, &QUdpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        emit socketError(winsockErrorFromSocketError(error, SocketKind::Datagram), m_socket->errorString());
    });
}

QCoro::Task<bool> NetBiosQuery::query(QString host) {
    host = host.trimmed();
    if (host.isEmpty())
        co_return false;
    QHostAddress address;
    if (!address.setAddress(host) || address.protocol() != QAbstractSocket::IPv4Protocol) {
        QPointer<NetBiosQuery> self(this);
        // Named, not awaited as a temporary: GCC 12 mishandles temporaries inside awaited expressions.
        const QFuture<QHostAddress> lookup = QtConcurrent::run(resolveFirstIPv4, host);
        address = co_await lookup;
        if (!self)
            co_return false;
    }
    if (address.isNull())
        co_return false;
    m_peer = address;
    // The socket is tied to the host asked, so that its port-unreachable answer comes back as an
    // error and datagrams of any other sender are refused by the system.
    m_socket->abort();
    m_socket->connectToHost(address, m_port);
    if (m_socket->state() != QAbstractSocket::ConnectedState) {
        QPointer<NetBiosQuery> self(this);
        auto socket = qCoro(m_socket); // outlives the wait, which runs on it
        auto connecting = socket.waitForConnected(std::chrono::seconds(5));
        const bool connected = co_await connecting;
        if (!self || !connected)
            co_return false;
    }
    m_transactionId = static_cast<quint16>(QRandomGenerator::system()->bounded(0x10000u));
    const QByteArray request = nodeStatusRequest(m_transactionId);
    co_return m_socket->write(request) == request.size();
}

void NetBiosQuery::readPending() {
    // The socket turns readable for an error too, such as the host's port-unreachable answer (which
    // Windows Sockets reports on a datagram socket as a reset, 10054). Take it before a peek for
    // datagrams swallows it.
    int error = 0;
    socklen_t size = sizeof error;
    if (getsockopt(static_cast<int>(m_socket->socketDescriptor()), SOL_SOCKET, SO_ERROR, &error, &size) == 0 &&
        error != 0) {
        const int number = winsockErrorFromErrno(error, SocketKind::Datagram);
        emit socketError(number, QString::fromLocal8Bit(strerror(error)));
        return;
    }
    while (m_socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket->receiveDatagram();
        // Only the host asked may answer; a datagram from anyone else is not its name table.
        QHostAddress sender = datagram.senderAddress();
        bool mapped = false;
        const quint32 v4 = sender.toIPv4Address(&mapped);
        if (mapped)
            sender = QHostAddress(v4);
        if (m_peer.isNull() || sender != m_peer || datagram.senderPort() != m_port)
            continue;
        // Nor is a datagram that does not answer our latest request: wrong id (stale or forged), no
        // response bit, or no node-status record. The wait goes on for the real reply.
        if (!isNodeStatusReply(datagram.data(), m_transactionId))
            continue;
        if (const auto text = NameTableText(datagram.data()))
            emit nameTableReceived(*text);
        else
            emit undecodableReply();
    }
}

} // namespace velt

// Meta-object code beside its class: a module linking this class needs no other (see velt_cli_module).
#include "moc_netbios_query.cpp"
