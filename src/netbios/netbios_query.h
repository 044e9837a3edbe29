#pragma once

#include <QCoroTask>
#include <QHostAddress>
#include <QObject>

class QUdpSocket;

namespace velt {

// One UDP socket that sends node-status requests to port 137 of a host and decodes the replies.
// Each reply of the host last asked replaces the former one; there is no time-out, as a host that
// does not answer simply leaves the last table in place.
class NetBiosQuery : public QObject {
    Q_OBJECT
public:
    explicit NetBiosQuery(QObject* parent = nullptr, quint16 port = 137);

    // Resolves the host (a name or an address, as typed; off the caller's thread) and sends one
    // request. False when the host cannot be used or the datagram cannot be sent.
    QCoro::Task<bool> query(QString host);

    // The address the last request went to.
    QHostAddress peer() const { return m_peer; }
    // The transaction id of the latest request.
    quint16 transactionId() const { return m_transactionId; }

signals:
    void nameTableReceived(const QString& text);
    // A reply too short for its own count of names, or otherwise not a name table.
    void undecodableReply();
    // The socket's error as a Windows Sockets number and its description.
    void socketError(int number, const QString& description);

private:
    void readPending();

    QUdpSocket* m_socket = nullptr;
    quint16 m_port;
    QHostAddress m_peer;
    quint16 m_transactionId = 0; // of the latest request; only its replies count
};

} // namespace velt
