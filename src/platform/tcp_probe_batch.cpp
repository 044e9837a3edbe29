#include "platform/tcp_probe_batch.h"

#include "platform/socket_address.h"

#include "net/winsock_codes.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace velt {

namespace {

using Clock = std::chrono::steady_clock;

enum class Stage { Connecting, Reading };

struct Attempt {
    int fd = -1;
    int port = 0;
    Stage stage = Stage::Connecting;
    Clock::time_point deadline;
};

// A refusal (or a connect that reached itself) is the answer of a closed port; anything else is
// why the port could not be tried, in the program's one errno mapping.
int closedOrError(int error) {
    return error == 0 || error == ECONNREFUSED ? 0 : winsockErrorFromErrno(error);
}

} // namespace

bool runTcpProbeBatch(const TcpProbeBatch& batch, const std::function<void(TcpProbeResult&&)>& onResult,
                      const std::atomic<bool>& stop) {
    const auto timeout = std::chrono::milliseconds(std::max(1, batch.timeoutMs));
    const int limit = std::max(1, batch.inFlight);
    std::vector<Attempt> attempts;
    attempts.reserve(static_cast<size_t>(limit));
    std::vector<pollfd> polls;
    polls.reserve(static_cast<size_t>(limit));
    QByteArray buffer(std::max(1, batch.readSize), '\0');
    bool madeAny = false;

    const IpAddress& host = batch.host;
    // A zone that names no interface here: no port can be tried.
    const std::optional<SocketAddress> reachable = SocketAddress::of(host);
    if (!reachable) {
        for (int port = batch.firstPort; port <= batch.lastPort; ++port)
            onResult(TcpProbeResult{port, false, {}, WSAEADDRNOTAVAIL});
        return false;
    }
    SocketAddress target = *reachable;
    auto setPort = [&](int port) {
        target.setPort(static_cast<quint16>(port));
    };

    auto finish = [&](Attempt& attempt, bool open, QByteArray answer, int error = 0) {
        ::close(attempt.fd);
        attempt.fd = -1;
        onResult(TcpProbeResult{attempt.port, open, std::move(answer), error});
    };
    // A connect that reached itself is a closed port (see SocketAddress::isOwnEndOf).
    auto selfConnected = [&](const Attempt& attempt) {
        SocketAddress port = target;
        port.setPort(static_cast<quint16>(attempt.port));
        return port.isOwnEndOf(attempt.fd);
    };
    // A connected port hears the probe, then has the timeout again to answer.
    auto connected = [&](Attempt& attempt) {
        if (!batch.probe.isEmpty() && (!batch.probes || batch.probes(attempt.port)))
            (void)::send(attempt.fd, batch.probe.constData(), static_cast<size_t>(batch.probe.size()), MSG_NOSIGNAL);
        attempt.stage = Stage::Reading;
        attempt.deadline = Clock::now() + timeout;
    };
    auto readAnswer = [&](Attempt& attempt) {
        const ssize_t got = ::recv(attempt.fd, buffer.data(), static_cast<size_t>(buffer.size()), MSG_DONTWAIT);
        finish(attempt, true, got > 0 ? QByteArray(buffer.constData(), got) : QByteArray());
    };

    int next = batch.firstPort;
    // Every port not yet ended (started or not) gets `error`: one result per port, also when the
    // loop ends early.
    auto failPending = [&](int error) {
        for (Attempt& attempt : attempts)
            finish(attempt, false, {}, error);
        attempts.clear();
        while (next <= batch.lastPort)
            onResult(TcpProbeResult{next++, false, {}, error});
    };
    while (next <= batch.lastPort || !attempts.empty()) {
        if (stop.load(std::memory_order_relaxed)) {
            failPending(WSAEINTR);
            break;
        }
        // Start attempts up to the bound; a loopback refusal or acceptance often ends at once.
        while (next <= batch.lastPort && static_cast<int>(attempts.size()) < limit) {
            const int fd = ::socket(target.family(), SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            if (fd < 0) {
                const int error = errno;
                if (attempts.empty() && !madeAny) {
                    failPending(winsockErrorFromErrno(error));
                    return false;
                }
                if (!attempts.empty())
                    break; // out of descriptors for now: running attempts give theirs back
                // Nothing in flight would free one: this port ends with the error, the next tries again.
                onResult(TcpProbeResult{next++, false, {}, winsockErrorFromErrno(error)});
                continue;
            }
            madeAny = true;
            Attempt attempt{fd, next++, Stage::Connecting, Clock::now() + timeout};
            setPort(attempt.port);
            if (::connect(fd, target.get(), target.length()) == 0) {
                if (selfConnected(attempt)) {
                    finish(attempt, false, {});
                    continue;
                }
                connected(attempt);
                attempts.push_back(attempt);
            } else if (errno == EINPROGRESS) {
                attempts.push_back(attempt);
            } else {
                finish(attempt, false, {}, closedOrError(errno));
            }
        }
        if (attempts.empty())
            continue;

        polls.clear();
        Clock::time_point earliest = attempts.front().deadline;
        for (const Attempt& attempt : attempts) {
            polls.push_back(
                pollfd{attempt.fd, static_cast<short>(attempt.stage == Stage::Connecting ? POLLOUT : POLLIN), 0});
            earliest = std::min(earliest, attempt.deadline);
        }
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(earliest - Clock::now()).count() + 1;
        const int ready = ::poll(polls.data(), polls.size(), static_cast<int>(std::clamp<long long>(wait, 0, 50)));
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            failPending(winsockErrorFromErrno(errno));
            break;
        }

        const Clock::time_point now = Clock::now();
        for (size_t i = 0; i < attempts.size(); ++i) {
            Attempt& attempt = attempts[i];
            const short events = polls[i].revents;
            if (attempt.stage == Stage::Connecting) {
                if (events & (POLLOUT | POLLERR | POLLHUP)) {
                    int error = 0;
                    socklen_t length = sizeof error;
                    if (::getsockopt(attempt.fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
                        error = errno;
                    if (error == 0 && !selfConnected(attempt))
                        connected(attempt);
                    else
                        finish(attempt, false, {}, closedOrError(error));
                } else if (now >= attempt.deadline) {
                    finish(attempt, false, {});
                }
            } else if (events & (POLLIN | POLLERR | POLLHUP)) {
                readAnswer(attempt);
            } else if (now >= attempt.deadline) {
                finish(attempt, true, {});
            }
        }
        attempts.erase(std::remove_if(attempts.begin(), attempts.end(), [](const Attempt& a) { return a.fd < 0; }),
                       attempts.end());
    }
    return madeAny || batch.firstPort > batch.lastPort;
}

} // namespace velt
