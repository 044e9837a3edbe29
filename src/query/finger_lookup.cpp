#include "query/finger_lookup.h"

#include "core/run_context.h"
#include "net/error_texts.h"
#include "net/ip_address.h"
#include "net/name_resolution.h"
#include "net/service_port.h"
#include "net/sockets.h"
#include "net/winsock_codes.h"
#include "platform/socket_address.h"
#include "query/finger_answer.h"
#include "query/socket_readiness.h"

#include <QCoroFuture>
#include <QElapsedTimer>
#include <QPointer>

#include <arpa/inet.h>
#include <cerrno>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace velt {

namespace {

constexpr quint16 FingerPort = 79;
// Slices of a wait, so that a closing window (the run context's stop) is noticed soon.
constexpr int WaitSliceMs = 250;

// Closes the socket and releases the sockets layer on every way out.
struct FingerSocket {
    int fd = -1;
    ~FingerSocket() {
        if (fd >= 0)
            ::close(fd);
        EndSockets();
    }
};

enum class Ready { Yes, TimedOut, Stopped };

// Waits until the socket can be read or written, at most `timeoutMs`.
QCoro::Task<Ready> waitReady(RunContext& context, int fd, QSocketNotifier::Type type, int timeoutMs) {
    SocketReadiness readiness(fd, type);
    QElapsedTimer elapsed;
    elapsed.start();
    while (true) {
        if (context.cancelled())
            co_return Ready::Stopped;
        const qint64 left = timeoutMs - elapsed.elapsed();
        if (left <= 0)
            co_return Ready::TimedOut;
        if (co_await readiness.wait(static_cast<int>(std::min<qint64>(left, WaitSliceMs))))
            co_return Ready::Yes;
    }
}

QString errorText(int errnoValue) {
    return SocketErrorText(winsockErrorFromErrno(errnoValue));
}

} // namespace

QCoro::Task<QString> FingerLookup(RunContext& context, QString user, QString host, FingerLimits limits,
                                  AddressChoice choice) {
    if (!StartSockets())
        co_return QString();
    FingerSocket socket;

    co_await context.activityTick();
    const qint16 servicePort = GetServicePort(QStringLiteral("finger"), QStringLiteral("TCP"));
    // A services database without finger must not send the request to port 65535.
    const in_port_t port = servicePort == -1 ? htons(FingerPort) : static_cast<in_port_t>(servicePort);
    // An address as typed (IPv4, or IPv6 with brackets or a zone) is used as it is; a name goes to
    // the resolver, and a name with both families is tried IPv4 first, then IPv6, all within the
    // one connect deadline. The resolver runs off the window's thread.
    QCoro::Task<HostAddresses> lookup = HostAddressesOf(context, host, choice);
    const HostAddresses found = co_await std::move(lookup);
    QList<SocketAddress> servers;
    for (const IpAddress& address : found.addresses) {
        if (const std::optional<SocketAddress> server = SocketAddress::of(address, ntohs(port)))
            servers.append(*server);
    }
    if (servers.isEmpty())
        co_return QStringLiteral("Unknown Host: ") + host;

    co_await context.activityTick();
    QElapsedTimer connecting;
    connecting.start();
    int connectError = 0;
    for (const SocketAddress& server : servers) {
        if (socket.fd >= 0)
            ::close(socket.fd);
        socket.fd = ::socket(server.family(), SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (socket.fd < 0)
            co_return QStringLiteral("Cannot Create Socket.");
        connectError = 0;
        if (::connect(socket.fd, server.get(), server.length()) != 0) {
            connectError = errno;
            if (connectError == EINPROGRESS) {
                const int left = static_cast<int>(std::max<qint64>(0, limits.connectTimeoutMs - connecting.elapsed()));
                const Ready ready = co_await waitReady(context, socket.fd, QSocketNotifier::Write, left);
                if (ready == Ready::Yes) {
                    socklen_t length = sizeof connectError;
                    if (::getsockopt(socket.fd, SOL_SOCKET, SO_ERROR, &connectError, &length) != 0)
                        connectError = errno;
                } else {
                    connectError = ready == Ready::TimedOut ? ETIMEDOUT : EINTR;
                }
            }
        }
        if (connectError == 0 || connectError == EINTR || connecting.elapsed() >= limits.connectTimeoutMs)
            break;
    }
    co_await context.activityTick();
    if (connectError != 0)
        co_return QStringLiteral("Cannot Connect to Finger Server.\r\n") + errorText(connectError);

    // The request: the user name and CR LF, one byte per character.
    const QByteArray request = user.toLatin1() + "\r\n";
    qsizetype sent = 0;
    while (sent < request.size()) {
        const ssize_t n =
            ::send(socket.fd, request.constData() + sent, static_cast<size_t>(request.size() - sent), MSG_NOSIGNAL);
        if (n >= 0) {
            sent += n;
            continue;
        }
        int sendError = errno;
        if (sendError == EAGAIN || sendError == EWOULDBLOCK) {
            const Ready ready = co_await waitReady(context, socket.fd, QSocketNotifier::Write, limits.sendTimeoutMs);
            if (ready == Ready::Yes)
                continue;
            sendError = ready == Ready::TimedOut ? ETIMEDOUT : EINTR;
        }
        const int code = winsockErrorFromErrno(sendError);
        co_return QStringLiteral("Cannot Send Request.\r\n") + QString::number(code) + SocketErrorText(code);
    }

    // The answer: everything until the server closes, read a few bytes at a time.
    FingerAnswer answer(limits.answerCap);
    char buffer[2048];
    const int readSize = std::clamp(limits.readSize, 1, static_cast<int>(sizeof buffer));
    while (true) {
        ssize_t n = ::recv(socket.fd, buffer, static_cast<size_t>(readSize), 0);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            const Ready ready = co_await waitReady(context, socket.fd, QSocketNotifier::Read, limits.idleTimeoutMs);
            if (ready == Ready::TimedOut) {
                answer.endSilent(limits.idleTimeoutMs / 1000);
                break;
            }
            if (ready == Ready::Stopped)
                break;
            continue;
        }
        co_await context.activityTick();
        if (n <= 0)
            break; // closed by the server, or a failed read: either way the answer is complete
        if (!answer.add(QByteArrayView(buffer, n)))
            break;
        if (context.cancelled())
            break;
    }
    co_return answer.text();
}

} // namespace velt
