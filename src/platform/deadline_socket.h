#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <QString>

namespace velt {

// A TCP client socket whose every wait is awaited with a deadline of its own: the system does not
// bound a connect for us, and the window must keep serving events while a peer stays silent. One
// call at a time. abort() abandons a pending wait at once (Stop, a closing window): the awaiting
// call returns with WSAEINTR. Errors are Windows Sockets codes (see net/winsock_codes.h).
class DeadlineSocket : public QObject {
    Q_OBJECT
public:
    explicit DeadlineSocket(QObject* parent = nullptr);
    ~DeadlineSocket() override;

    // Connects to an IPv4 address (dotted text) and port within timeoutMs. 0 when connected;
    // 10061 refused, 10060 no answer in time, 10065 no route, 10013 blocked, 10004 aborted ...
    QCoro::Task<int> connectTo(QString address, quint16 port, int timeoutMs);

    // Sends the bytes (waiting for room within timeoutMs). 0 or an error code.
    QCoro::Task<int> send(QByteArray bytes, int timeoutMs);

    // One read of at most maxBytes, waiting up to timeoutMs for something to arrive. The empty
    // array when nothing came in time, the peer closed, or the call was aborted (lastError() says).
    QCoro::Task<QByteArray> readOnce(int maxBytes, int timeoutMs);

    // Abandons the pending wait, and every later one until clearAbort(): a Stop that comes between
    // two waits still ends the next one at once. The socket stays open until close().
    void abort();
    void clearAbort() { m_abortPending = false; }

    // Closes the connection; the object is ready for the next connectTo.
    void close();

    bool isOpen() const { return m_fd >= 0; }
    int lastError() const { return m_lastError; }

signals:
    void wake(int reason); // internal: ends the pending wait

private:
    enum Reason { Ready = 1, Aborted = 2 };
    // Waits until the descriptor is readable (or writable) or the deadline passes: Ready,
    // Aborted, or 0 on time-out.
    QCoro::Task<int> waitFor(bool writable, int timeoutMs);

    int m_fd = -1;
    int m_lastError = 0;
    bool m_waiting = false;
    bool m_abortPending = false;
};

} // namespace velt
