#include "platform/udp_pipeline.h"

#include "platform/socket_address.h"

#include "net/winsock_codes.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <unordered_map>

namespace velt {

namespace {

using Clock = std::chrono::steady_clock;

// The pipeline serves DNS, whose resolver reports a refusing server as a refused connection (10061).
int socketsCode(int error) {
    return winsockErrorFromErrno(error, SocketKind::Stream);
}

} // namespace

quint16 udpPipelineKey(const QByteArray& datagram) {
    if (datagram.size() < 2)
        return 0;
    return static_cast<quint16>((static_cast<quint8>(datagram[0]) << 8) | static_cast<quint8>(datagram[1]));
}

void runUdpPipeline(const UdpPipeline& pipeline, const QList<QByteArray>& requests,
                    const std::function<bool(int, const QByteArray&)>& answers,
                    const std::function<void(UdpExchangeResult&&)>& onResult, const std::atomic<bool>& stop) {
    const int count = static_cast<int>(requests.size());
    // A link-local server is reached through the interface its zone names.
    const std::optional<SocketAddress> target = SocketAddress::of(pipeline.server, pipeline.port);
    if (!target) {
        for (int i = 0; i < count; ++i)
            onResult(UdpExchangeResult{i, WSAEADDRNOTAVAIL, {}});
        return;
    }
    const int fd = ::socket(target->family(), SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        const int code = socketsCode(errno);
        for (int i = 0; i < count; ++i)
            onResult(UdpExchangeResult{i, code, {}});
        return;
    }
    // Connected, so only the server's datagrams arrive and an ICMP refusal is reported to us.
    if (::connect(fd, target->get(), target->length()) != 0) {
        const int code = socketsCode(errno);
        ::close(fd);
        for (int i = 0; i < count; ++i)
            onResult(UdpExchangeResult{i, code, {}});
        return;
    }
    // A generous receive buffer: replies of many outstanding queries may arrive together.
    const int bufferSize = 4 << 20;
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &bufferSize, sizeof bufferSize);

    const auto timeout = std::chrono::milliseconds(std::max(1, pipeline.timeoutMs));
    const int limit = std::max(1, pipeline.inFlight);
    std::unordered_map<quint16, std::pair<int, Clock::time_point>> outstanding; // key -> index, deadline
    std::deque<int> order; // outstanding indices in the order sent (deadlines in the same order)
    QByteArray buffer(65536, '\0');
    int next = 0;

    auto finish = [&](int index, int error, QByteArray reply) {
        outstanding.erase(udpPipelineKey(requests[index]));
        onResult(UdpExchangeResult{index, error, std::move(reply)});
    };
    auto failOutstanding = [&](int code) {
        std::vector<int> ended;
        for (const auto& entry : outstanding)
            ended.push_back(entry.second.first);
        std::sort(ended.begin(), ended.end());
        for (int index : ended)
            finish(index, code, {});
    };

    // Every request not yet ended (sent or not) gets `code`: the promise of one result per request
    // holds also when the loop ends early.
    auto failPending = [&](int code) {
        failOutstanding(code);
        while (next < count)
            onResult(UdpExchangeResult{next++, code, {}});
    };

    while (next < count || !outstanding.empty()) {
        if (stop.load(std::memory_order_relaxed)) {
            failPending(WSAEINTR);
            break;
        }
        while (next < count && static_cast<int>(outstanding.size()) < limit &&
               !outstanding.contains(udpPipelineKey(requests[next]))) {
            const QByteArray& request = requests[next];
            if (::send(fd, request.constData(), static_cast<size_t>(request.size()), 0) < 0) {
                const int error = errno;
                if (error == EINTR)
                    continue;
                // A full socket drains as replies come in; with nothing in flight nothing would
                // make room, so that request ends here rather than being retried in a tight loop.
                if ((error == EAGAIN || error == ENOBUFS) && !outstanding.empty())
                    break;
                const int code = socketsCode(error);
                // A refusal reported on this send was earned by an earlier request: they all hear it.
                if (error == ECONNREFUSED)
                    failOutstanding(code);
                onResult(UdpExchangeResult{next, code, {}});
                ++next;
                continue;
            }
            outstanding[udpPipelineKey(request)] = {next, Clock::now() + timeout};
            order.push_back(next);
            ++next;
        }
        // Drop indices that already ended from the front of the deadline queue.
        while (!order.empty()) {
            const auto it = outstanding.find(udpPipelineKey(requests[order.front()]));
            if (it != outstanding.end() && it->second.first == order.front())
                break;
            order.pop_front();
        }
        if (outstanding.empty())
            continue; // every request so far has ended; the rest go out on the next round
        const Clock::time_point earliest = outstanding.at(udpPipelineKey(requests[order.front()])).second;
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(earliest - Clock::now()).count() + 1;
        pollfd poller{fd, POLLIN, 0};
        const int ready = ::poll(&poller, 1, static_cast<int>(std::clamp<long long>(wait, 0, 50)));
        if (ready < 0 && errno != EINTR) {
            failPending(socketsCode(errno));
            break;
        }
        if (ready > 0) {
            for (;;) {
                const ssize_t got = ::recv(fd, buffer.data(), static_cast<size_t>(buffer.size()), 0);
                if (got < 0) {
                    if (errno == EAGAIN || errno == EWOULDBLOCK)
                        break;
                    if (errno == EINTR)
                        continue;
                    // A refusal belongs to no one request: every outstanding one hears it.
                    failOutstanding(socketsCode(errno));
                    break;
                }
                const QByteArray datagram(buffer.constData(), got);
                const auto it = outstanding.find(udpPipelineKey(datagram));
                if (it == outstanding.end())
                    continue;
                const int index = it->second.first;
                if (answers(index, datagram))
                    finish(index, 0, datagram);
            }
        }
        const Clock::time_point now = Clock::now();
        while (!order.empty()) {
            const auto it = outstanding.find(udpPipelineKey(requests[order.front()]));
            if (it == outstanding.end() || it->second.first != order.front()) {
                order.pop_front();
                continue;
            }
            if (it->second.second > now)
                break;
            const int index = order.front();
            order.pop_front();
            finish(index, WSAETIMEDOUT, {});
        }
    }
    ::close(fd);
}

} // namespace velt
