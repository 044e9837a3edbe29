#include "dns/dns_exchange.h"

#include "platform/socket_address.h"

#include <QElapsedTimer>
#include <QtEndian>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace velt {

namespace {

// Closes the socket on every path out.
class Socket {
public:
    explicit Socket(int fd) : m_fd(fd) {}
    ~Socket() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

// Waits for `events` until the deadline; false when the time is up.
bool waitFor(int fd, short events, const QElapsedTimer& clock, int timeoutMs) {
    for (;;) {
        const qint64 left = timeoutMs - clock.elapsed();
        if (left <= 0)
            return false;
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, static_cast<int>(left));
        if (n > 0)
            return true;
        if (n < 0 && errno != EINTR)
            return true; // let the following call report the socket's own error
    }
}

DnsExchange failure(qint32 code) {
    return DnsExchange{code, QByteArray(), false};
}

DnsExchange exchangeTcp(const IpAddress& server, quint16 port, int timeoutMs, const QByteArray& query) {
    QElapsedTimer clock;
    clock.start();
    // A link-local server is reached through the interface its zone names.
    const std::optional<SocketAddress> sa = SocketAddress::of(server, port);
    if (!sa)
        return failure(WSAEADDRNOTAVAIL);
    Socket s(::socket(sa->family(), SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (s.fd() < 0)
        return failure(winsockErrorFromErrno(errno));
    if (::connect(s.fd(), sa->get(), sa->length()) != 0) {
        if (errno != EINPROGRESS)
            return failure(winsockErrorFromErrno(errno));
        if (!waitFor(s.fd(), POLLOUT, clock, timeoutMs))
            return failure(WSAETIMEDOUT);
        int soError = 0;
        socklen_t len = sizeof soError;
        ::getsockopt(s.fd(), SOL_SOCKET, SO_ERROR, &soError, &len);
        if (soError != 0)
            return failure(winsockErrorFromErrno(soError));
    }
    QByteArray out;
    out.append(static_cast<char>((query.size() >> 8) & 0xFF));
    out.append(static_cast<char>(query.size() & 0xFF));
    out.append(query);
    qsizetype sent = 0;
    while (sent < out.size()) {
        if (!waitFor(s.fd(), POLLOUT, clock, timeoutMs))
            return failure(WSAETIMEDOUT);
        const ssize_t n = ::send(s.fd(), out.constData() + sent, static_cast<size_t>(out.size() - sent), MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EAGAIN || errno == EINTR)
                continue;
            return failure(winsockErrorFromErrno(errno));
        }
        sent += n;
    }
    QByteArray in;
    qsizetype wanted = 2;
    bool haveLength = false;
    while (in.size() < wanted) {
        if (!waitFor(s.fd(), POLLIN, clock, timeoutMs))
            return failure(WSAETIMEDOUT);
        char buffer[4096];
        const ssize_t n = ::recv(s.fd(), buffer, sizeof buffer, 0);
        if (n < 0) {
            if (errno == EAGAIN || errno == EINTR)
                continue;
            return failure(winsockErrorFromErrno(errno));
        }
        if (n == 0) // closed before the whole answer came
            return failure(in.isEmpty() ? WSAECONNRESET : WSANO_RECOVERY);
        in.append(buffer, n);
        if (!haveLength && in.size() >= 2) {
            wanted = 2 + ((static_cast<uchar>(in[0]) << 8) | static_cast<uchar>(in[1]));
            haveLength = true;
        }
    }
    const QByteArray reply = in.mid(2, wanted - 2);
    if (!answersQuery(query, reply))
        return failure(WSANO_RECOVERY); // on our own connection a foreign answer is a broken server
    return DnsExchange{0, reply, true};
}

} // namespace

bool answersQuery(const QByteArray& query, const QByteArray& reply) {
    if (query.size() < 12 || reply.size() < 12)
        return false;
    if (reply[0] != query[0] || reply[1] != query[1])
        return false;
    if (!(static_cast<uchar>(reply[2]) & 0x80)) // not a reply
        return false;
    const int questions = (static_cast<uchar>(reply[4]) << 8) | static_cast<uchar>(reply[5]);
    if (questions == 0)
        return (static_cast<uchar>(reply[3]) & 0x0F) != 0;
    if (questions != 1)
        return false;
    // Our query holds the question alone after the header.
    const qsizetype length = query.size() - 12;
    if (reply.size() < 12 + length)
        return false;
    for (qsizetype i = 0; i < length; ++i) {
        char a = query[12 + i];
        char b = reply[12 + i];
        if (i < length - 4) { // the name: labels may come back in another case
            if (a >= 'A' && a <= 'Z')
                a = static_cast<char>(a - 'A' + 'a');
            if (b >= 'A' && b <= 'Z')
                b = static_cast<char>(b - 'A' + 'a');
        }
        if (a != b)
            return false;
    }
    return true;
}

DnsExchange exchangeDnsQuery(quint32 server, quint16 port, int timeoutMs, const QByteArray& query) {
    return exchangeDnsQuery(IpAddress::fromIpv4(qFromBigEndian(server)), port, timeoutMs, query);
}

DnsExchange exchangeDnsQuery(const IpAddress& server, quint16 port, int timeoutMs, const QByteArray& query) {
    QElapsedTimer clock;
    clock.start();
    // A link-local server is reached through the interface its zone names.
    const std::optional<SocketAddress> sa = SocketAddress::of(server, port);
    if (!sa)
        return failure(WSAEADDRNOTAVAIL);
    Socket s(::socket(sa->family(), SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (s.fd() < 0)
        return failure(winsockErrorFromErrno(errno));
    // A connected socket hears only the server's address and port, and gets its ICMP
    // port-unreachable back as ECONNREFUSED.
    if (::connect(s.fd(), sa->get(), sa->length()) != 0)
        return failure(winsockErrorFromErrno(errno));
    if (::send(s.fd(), query.constData(), static_cast<size_t>(query.size()), 0) < 0)
        return failure(winsockErrorFromErrno(errno));
    QByteArray buffer(65535, Qt::Uninitialized);
    for (;;) {
        if (!waitFor(s.fd(), POLLIN, clock, timeoutMs))
            return failure(WSAETIMEDOUT);
        const ssize_t n = ::recv(s.fd(), buffer.data(), static_cast<size_t>(buffer.size()), 0);
        if (n < 0) {
            if (errno == EAGAIN || errno == EINTR)
                continue;
            return failure(winsockErrorFromErrno(errno));
        }
        const QByteArray reply = buffer.left(n);
        if (!answersQuery(query, reply))
            continue;                            // stray or forged: not the answer, keep waiting for it
        if (static_cast<uchar>(reply[2]) & 0x02) // TC: the whole answer only fits a stream
            return exchangeTcp(server, port, timeoutMs, query);
        return DnsExchange{0, reply, false};
    }
}

} // namespace velt
