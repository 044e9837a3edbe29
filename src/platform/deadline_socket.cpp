#include "platform/deadline_socket.h"

#include "platform/socket_address.h"

#include "net/winsock_codes.h"

#include <QCoroSignal>
#include <QElapsedTimer>
#include <QPointer>
#include <QSocketNotifier>

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <netinet/in.h>
#include <optional>
#include <sys/socket.h>
#include <unistd.h>

namespace velt {

DeadlineSocket::DeadlineSocket(QObject* parent) : QObject(parent) {}

DeadlineSocket::~DeadlineSocket() {
    abort();
    close();
}

QCoro::Task<int> DeadlineSocket::waitFor(bool writable, int timeoutMs) {
    if (m_abortPending)
        co_return Aborted;
    // The notifier may fire the wake-up that ends this very wait, so it is let go only later.
    auto* notifier = new QSocketNotifier(m_fd, writable ? QSocketNotifier::Write : QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this, notifier] {
        notifier->setEnabled(false);
        emit wake(Ready);
    });
    m_waiting = true;
    QPointer<DeadlineSocket> self(this);
    // Qt's coarse timers may fire a little early; the full time-out is waited all the same.
    QElapsedTimer clock;
    clock.start();
    std::optional<int> reason;
    qint64 remaining = std::max(0, timeoutMs);
    do {
        reason = co_await qCoro(this, &DeadlineSocket::wake, std::chrono::milliseconds(remaining));
        if (!self)
            co_return Aborted;
        remaining = timeoutMs - clock.elapsed();
    } while (!reason.has_value() && remaining > 0);
    m_waiting = false;
    notifier->setEnabled(false);
    notifier->deleteLater();
    co_return reason.has_value() ? *reason : 0;
}

QCoro::Task<int> DeadlineSocket::connectTo(QString address, quint16 port, int timeoutMs) {
    close();
    // An address of either family, IPv6 with its zone where it has one.
    const std::optional<IpAddress> parsed = IpAddress::parse(address);
    const std::optional<SocketAddress> target = parsed ? SocketAddress::of(*parsed, port) : std::nullopt;
    if (!target) {
        m_lastError = WSAEADDRNOTAVAIL;
        co_return m_lastError;
    }
    m_fd = ::socket(target->family(), SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_fd < 0) {
        m_lastError = winsockErrorFromErrno(errno);
        co_return m_lastError;
    }
    if (::connect(m_fd, target->get(), target->length()) == 0) {
        m_lastError = target->isOwnEndOf(m_fd) ? WSAECONNREFUSED : 0;
        if (m_lastError != 0)
            close();
        co_return m_lastError;
    }
    if (errno != EINPROGRESS) {
        m_lastError = winsockErrorFromErrno(errno);
        close();
        co_return m_lastError;
    }
    QPointer<DeadlineSocket> self(this);
    const int reason = co_await waitFor(true, timeoutMs);
    if (!self)
        co_return WSAEINTR;
    if (reason == Aborted) {
        m_lastError = WSAEINTR;
    } else if (reason == 0) {
        m_lastError = WSAETIMEDOUT;
    } else {
        int soError = 0;
        socklen_t len = sizeof soError;
        if (::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &soError, &len) != 0)
            soError = errno;
        m_lastError = winsockErrorFromErrno(soError);
        if (m_lastError == 0 && target->isOwnEndOf(m_fd))
            m_lastError = WSAECONNREFUSED;
    }
    if (m_lastError != 0)
        close();
    co_return m_lastError;
}

QCoro::Task<int> DeadlineSocket::send(QByteArray bytes, int timeoutMs) {
    QPointer<DeadlineSocket> self(this);
    qsizetype sent = 0;
    while (self && m_fd >= 0 && sent < bytes.size()) {
        const ssize_t n =
            ::send(m_fd, bytes.constData() + sent, static_cast<size_t>(bytes.size() - sent), MSG_NOSIGNAL);
        if (n >= 0) {
            sent += n;
            continue;
        }
        if (errno != EAGAIN && errno != EINTR) {
            m_lastError = winsockErrorFromErrno(errno);
            co_return m_lastError;
        }
        const int reason = co_await waitFor(true, timeoutMs);
        if (!self)
            co_return WSAEINTR;
        if (reason != Ready) {
            m_lastError = reason == Aborted ? WSAEINTR : WSAETIMEDOUT;
            co_return m_lastError;
        }
    }
    if (!self || m_fd < 0)
        co_return WSAENOTSOCK;
    m_lastError = 0;
    co_return 0;
}

QCoro::Task<QByteArray> DeadlineSocket::readOnce(int maxBytes, int timeoutMs) {
    if (m_fd < 0) {
        m_lastError = WSAENOTCONN;
        co_return QByteArray();
    }
    QPointer<DeadlineSocket> self(this);
    const int reason = co_await waitFor(false, timeoutMs);
    if (!self)
        co_return QByteArray();
    if (reason != Ready || m_fd < 0) {
        m_lastError = reason == Aborted ? WSAEINTR : WSAETIMEDOUT;
        co_return QByteArray();
    }
    QByteArray buffer(std::max(0, maxBytes), '\0');
    const ssize_t n = ::recv(m_fd, buffer.data(), static_cast<size_t>(buffer.size()), 0);
    if (n < 0) {
        m_lastError = winsockErrorFromErrno(errno);
        co_return QByteArray();
    }
    buffer.truncate(n);
    m_lastError = n == 0 ? WSAEDISCON : 0;
    co_return buffer;
}

void DeadlineSocket::abort() {
    m_abortPending = true;
    if (m_waiting)
        emit wake(Aborted);
}

void DeadlineSocket::close() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

} // namespace velt

// Meta-object code beside its class: a module linking this class needs no other (see velt_cli_module).
#include "moc_deadline_socket.cpp"
