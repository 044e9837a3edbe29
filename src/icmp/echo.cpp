#include "icmp/echo.h"

#include "icmp/echo_decoder.h"
#include "net/address_text.h"

#include <QElapsedTimer>
#include <QHash>
#include <QRandomGenerator>
#include <QSocketNotifier>
#include <QTimer>

#include <arpa/inet.h>
#include <cerrno>
#include <coroutine>
#include <unistd.h>

namespace velt {

namespace {

IcmpSocket::Preference g_preference = IcmpSocket::Preference::Any;

// Raw sockets see every ICMP packet of the machine: our requests carry an identifier of this
// process and a sequence number no other outstanding request of ours uses.
quint16 rawIdentifier() {
    static const quint16 id = quint16((::getpid() ^ QRandomGenerator::global()->generate()) & 0xffff);
    return id;
}

quint16 nextSequence() {
    static quint16 sequence = quint16(QRandomGenerator::global()->bounded(0x10000));
    return ++sequence;
}

int sendFailureStatus(int error) {
    switch (error) {
    case ENETUNREACH:
        return 11002;
    case EHOSTUNREACH:
        return 11003;
    case EMSGSIZE:
        return 11009;
    case EACCES:
        return 11018; // a broadcast address
    case ENXIO:
        return 11018; // a zone that names no interface here
    default:
        return EchoStatus::GeneralFailure;
    }
}

// The address of nobody, in the family of the request.
IpAddress nobody(bool ipv6) {
    return ipv6 ? *IpAddress::fromBytes(QByteArray(16, '\0')) : IpAddress();
}

void writeReply(EchoReply& reply, int status, const IpAddress& from, qint64 micros, int dataSize) {
    reply.from = from.isV4() == !reply.ipv6 ? from : nobody(reply.ipv6);
    reply.Address = {};
    if (reply.from.isV4()) {
        const QByteArray& b = reply.from.bytes();
        reply.Address = {quint8(b[0]), quint8(b[1]), quint8(b[2]), quint8(b[3])};
    }
    reply.Status = status;
    reply.roundTripMicros = micros;
    reply.RoundTripTime = qint32(micros / 1000);
    reply.DataSize = dataSize;
}

// Suspends until the socket has something to read or the deadline has come, whichever is first.
// The resumption is queued, so the coroutine never runs on inside the notifier's own signal.
class ReadableOrDeadline {
public:
    ReadableOrDeadline(QSocketNotifier& notifier, int ms) : m_notifier(notifier), m_ms(ms) {}
    ~ReadableOrDeadline() {
        QObject::disconnect(m_onReadable);
        QObject::disconnect(m_onDeadline);
    }
    ReadableOrDeadline(const ReadableOrDeadline&) = delete;
    ReadableOrDeadline& operator=(const ReadableOrDeadline&) = delete;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting) {
        const auto wake = [this, waiting] {
            QObject::disconnect(m_onReadable);
            QObject::disconnect(m_onDeadline);
            m_deadline.stop();
            QMetaObject::invokeMethod(
                &m_notifier, [waiting] { waiting.resume(); }, Qt::QueuedConnection);
        };
        m_onReadable = QObject::connect(&m_notifier, &QSocketNotifier::activated, &m_notifier, wake);
        m_onDeadline = QObject::connect(&m_deadline, &QTimer::timeout, &m_notifier, wake);
        m_deadline.setSingleShot(true);
        m_deadline.setTimerType(Qt::PreciseTimer);
        m_deadline.start(m_ms);
    }
    void await_resume() const noexcept {}

    // What co_await takes: a copy that leads back here (the promise copies what it awaits, and
    // this object holds a timer and connections that must stay where they are).
    struct Awaiter {
        ReadableOrDeadline* wait;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> waiting) { wait->await_suspend(waiting); }
        void await_resume() const noexcept {}
    };
    Awaiter awaiter() { return {this}; }

private:
    QSocketNotifier& m_notifier;
    int m_ms;
    QTimer m_deadline;
    QMetaObject::Connection m_onReadable;
    QMetaObject::Connection m_onDeadline;
};

// The round trip from the kernel's arrival note when there is one: it leaves out how long the event
// loop took to read the answer. The two real-time readings are trusted only when they agree with
// the monotonic clock (a clock step in between would make them lie).
qint64 roundTripMicros(qint64 sentAt, qint64 arrivedAt, qint64 monotonicNs) {
    const qint64 stamped = arrivedAt - sentAt;
    if (sentAt == 0 || arrivedAt == 0 || stamped < 0 || stamped > monotonicNs)
        return monotonicNs / 1000;
    return stamped / 1000;
}

} // namespace

void setEchoSocketPreference(IcmpSocket::Preference preference) {
    g_preference = preference;
}

QCoro::Task<int> SendEcho(QString address, QString payload, EchoReply& reply, int ttl, int timeoutMs,
                          std::function<bool()> stopped) {
    const std::optional<IpAddress> destination = toolAddress(address);
    if (!destination)
        co_return EchoStatus::BadIpFormat;
    const bool ipv6 = !destination->isV4();

    IcmpSocket socket(g_preference, destination->family());
    reply.ipv6 = ipv6;
    reply.socketKind = int(socket.kind());
    reply.openFailure = socket.openFailure();
    reply.Options = EchoOptions{};
    reply.replyTtl = -1;
    reply.icmpType = -1;
    reply.icmpCode = -1;
    if (!socket.isOpen()) {
        writeReply(reply, EchoStatus::GeneralFailure, nobody(ipv6), 0, 0);
        co_return EchoStatus::GeneralFailure;
    }
    // The time-to-live is one byte, and the kernel sends nothing with 0.
    if (ttl < 1 || ttl > 255) {
        writeReply(reply, EchoStatus::BadOption, nobody(ipv6), 0, 0);
        co_return EchoStatus::BadOption;
    }
    reply.Options.Ttl = quint8(ttl);
    const QByteArray data = payload.toLatin1();
    if (data.size() > (ipv6 ? MaxEcho6Payload : MaxEchoPayload)) {
        writeReply(reply, EchoStatus::PacketTooBig, nobody(ipv6), 0, 0);
        co_return EchoStatus::PacketTooBig;
    }

    QSocketNotifier notifier(socket.descriptor(), QSocketNotifier::Read);
    const quint16 sequence = nextSequence();
    reply.sequence = sequence;
    QElapsedTimer clock; // monotonic
    clock.start();
    if (const int error = socket.sendEcho(*destination, rawIdentifier(), sequence, data, ttl)) {
        const int status = sendFailureStatus(error);
        writeReply(reply, status, nobody(ipv6), 0, 0);
        co_return status;
    }
    const EchoRequestId request{*destination, socket.identifier(), sequence, socket.kind() == IcmpSocket::Kind::Raw};
    for (;;) {
        IcmpIncoming incoming;
        while (socket.read(incoming)) {
            if (const auto answer = decodeIncoming(incoming, socket.kind(), request)) {
                writeReply(reply, answer->status, answer->from,
                           roundTripMicros(socket.sentAt(), incoming.arrivedAt, clock.nsecsElapsed()),
                           answer->dataSize);
                reply.replyTtl = answer->ttl;
                reply.icmpType = answer->icmpType;
                reply.icmpCode = answer->icmpCode;
                co_return answer->status;
            }
        }
        const qint64 left = timeoutMs - clock.elapsed();
        if (left <= 0 || (stopped && stopped()))
            break;
        constexpr qint64 StopCheckMs = 100;
        ReadableOrDeadline readable(notifier, int(stopped ? std::min(left, StopCheckMs) : left));
        co_await readable.awaiter();
    }
    writeReply(reply, EchoStatus::TimedOut, nobody(ipv6), qint64(timeoutMs) * 1000, 0);
    co_return EchoStatus::TimedOut;
}

bool answeredByTarget(const EchoReply& reply, const QString& address) {
    if (!reply.ipv6)
        return reply.addressText() == address.trimmed();
    const std::optional<IpAddress> target = toolAddress(address);
    return target && reply.from.bytes() == target->bytes();
}

QString EchoStatusText(qint32 code) {
    static const QHash<qint32, QString> texts = {
        {0, QStringLiteral("success")},
        {500, QStringLiteral("ping timeout")},
        {-1, QStringLiteral("bad IP format")},
        {11001, QStringLiteral("buffer too small")},
        {11002, QStringLiteral("network unreachable")},
        {11003, QStringLiteral("host unreachable")},
        {11004, QStringLiteral("protocol unreachable")},
        {11005, QStringLiteral("port unreachable")},
        {11006, QStringLiteral("no resources")},
        {11007, QStringLiteral("bad option")},
        {11008, QStringLiteral("hardware error")},
        {11009, QStringLiteral("packet too big")},
        {11010, QStringLiteral("request timed out")},
        {11011, QStringLiteral("bad request")},
        {11012, QStringLiteral("bad route")},
        {11013, QStringLiteral("ttl expired transit")},
        {11014, QStringLiteral("ttl expired reassem")},
        {11015, QStringLiteral("parameter problem")},
        {11016, QStringLiteral("source quench")},
        {11017, QStringLiteral("option too big")},
        {11018, QStringLiteral("bad destination")},
        {11019, QStringLiteral("address deleted")},
        {11020, QStringLiteral("special mtu change")},
        {11021, QStringLiteral("mtu change")},
        {11022, QStringLiteral("unload")},
        {11023, QStringLiteral("address added")},
        {11050, QStringLiteral("general failure")},
        {11255, QStringLiteral("pending")},
    };
    return texts.value(code, QStringLiteral("unknown  msg returned"));
}

} // namespace velt
