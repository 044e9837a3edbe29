#include "platform/icmp_socket.h"

#include "platform/socket_address.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <linux/errqueue.h>
#include <netinet/icmp6.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace velt {

namespace {

constexpr int Icmp6EchoRequest = 128;

int openSocket(IcmpSocket::Family family, int type, int& error) {
    const bool v6 = family == IcmpSocket::Family::V6;
    const int protocol = v6 ? int(IPPROTO_ICMPV6) : int(IPPROTO_ICMP);
    const int fd = ::socket(v6 ? AF_INET6 : AF_INET, type | SOCK_NONBLOCK | SOCK_CLOEXEC, protocol);
    error = fd < 0 ? errno : 0;
    return fd;
}

quint16 internetChecksum(const QByteArray& bytes) {
    quint32 sum = 0;
    const auto* p = reinterpret_cast<const quint8*>(bytes.constData());
    qsizetype n = bytes.size();
    for (; n > 1; p += 2, n -= 2)
        sum += (quint32(p[0]) << 8) | p[1];
    if (n == 1)
        sum += quint32(p[0]) << 8;
    while (sum >> 16)
        sum = (sum & 0xffff) + (sum >> 16);
    return quint16(~sum);
}

IpAddress addressOf(const sockaddr_storage& storage, socklen_t length) {
    const auto address = SocketAddress::fromSystem(reinterpret_cast<const sockaddr*>(&storage), length);
    return address ? address->address() : IpAddress();
}

// A raw ICMPv6 socket would hand over every ICMPv6 message of the machine (neighbour discovery,
// router advertisements ...); only echo replies and the errors that may be about a request of ours
// matter.
void filterRawIcmp6(int fd) {
    icmp6_filter filter;
    ICMP6_FILTER_SETBLOCKALL(&filter);
    for (const int type :
         {ICMP6_ECHO_REPLY, ICMP6_DST_UNREACH, ICMP6_PACKET_TOO_BIG, ICMP6_TIME_EXCEEDED, ICMP6_PARAM_PROB})
        ICMP6_FILTER_SETPASS(type, &filter);
    ::setsockopt(fd, IPPROTO_ICMPV6, ICMP6_FILTER, &filter, sizeof filter);
}

// The kernel notes when each packet arrived (SCM_TIMESTAMPNS), so a round trip does not include the
// time the event loop takes to get round to reading it, as iputils measures.
void stampArrivals(int fd) {
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on);
}

qint64 nanoseconds(const timespec& t) {
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The arrival time the kernel attached to a message, in nanoseconds of the real-time clock; 0 when
// none came.
qint64 arrivalOf(msghdr& msg) {
    for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c)) {
        if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_TIMESTAMPNS) {
            timespec t{};
            std::memcpy(&t, CMSG_DATA(c), sizeof t);
            return nanoseconds(t);
        }
    }
    return 0;
}

} // namespace

IcmpSocket::IcmpSocket(Preference preference, Family family) : m_family(family) {
    const bool v6 = family == Family::V6;
    const int on = 1;
    int datagramError = 0;
    int rawError = 0;
    if (preference != Preference::RawOnly) {
        m_fd = openSocket(family, SOCK_DGRAM, datagramError);
        if (m_fd >= 0) {
            m_kind = Kind::Datagram;
            // ICMP errors about our requests come back on the error queue, with the router's address.
            // The time-to-live (hop limit) a reply arrived with, which an IPv4 raw socket reads from
            // the IP header.
            if (v6) {
                ::setsockopt(m_fd, IPPROTO_IPV6, IPV6_RECVERR, &on, sizeof on);
                ::setsockopt(m_fd, IPPROTO_IPV6, IPV6_RECVHOPLIMIT, &on, sizeof on);
            } else {
                ::setsockopt(m_fd, IPPROTO_IP, IP_RECVERR, &on, sizeof on);
                ::setsockopt(m_fd, IPPROTO_IP, IP_RECVTTL, &on, sizeof on);
            }
            stampArrivals(m_fd);
            return;
        }
    }
    if (preference != Preference::DatagramOnly) {
        m_fd = openSocket(family, SOCK_RAW, rawError);
        if (m_fd >= 0) {
            m_kind = Kind::Raw;
            if (v6) {
                // The kernel fills in the ICMPv6 checksum of a raw ICMPv6 socket itself (it covers
                // the pseudo-header, which only the kernel knows); the hop limit of a reply is not
                // in the bytes, so it comes as ancillary data.
                filterRawIcmp6(m_fd);
                ::setsockopt(m_fd, IPPROTO_IPV6, IPV6_RECVHOPLIMIT, &on, sizeof on);
            }
            stampArrivals(m_fd);
            return;
        }
    }
    const auto why = [](int error) {
        return error ? QString::fromLocal8Bit(std::strerror(error)) : QStringLiteral("not tried");
    };
    // Only the ping-socket range helps a user: a file capability on the program grants nothing to a
    // program that does not raise it itself, and this one never does. The IPv4 range also governs
    // ICMPv6 ping sockets.
    m_openFailure = QStringLiteral("No %3 socket could be opened (ping socket: %1; raw socket: %2), so no echo "
                                   "request can be "
                                   "sent.\n\nTo let every user send echo requests through ping sockets, run as root:\n"
                                   "    sysctl -w net.ipv4.ping_group_range=\"0 2147483647\"\n"
                                   "To keep this after a restart, put the line\n"
                                   "    net.ipv4.ping_group_range = 0 2147483647\n"
                                   "into a file in /etc/sysctl.d/, for example /etc/sysctl.d/60-ping-group.conf.")
                        .arg(why(datagramError), why(rawError), v6 ? QStringLiteral("ICMPv6") : QStringLiteral("ICMP"));
}

IcmpSocket::~IcmpSocket() {
    if (m_fd >= 0)
        ::close(m_fd);
}

int IcmpSocket::sendEcho(const IpAddress& destination, quint16 identifier, quint16 sequence, const QByteArray& payload,
                         int ttl) {
    if (m_fd < 0)
        return EBADF;
    const bool v6 = m_family == Family::V6;
    if (destination.isV4() == v6)
        return EAFNOSUPPORT;
    const int set = v6 ? ::setsockopt(m_fd, IPPROTO_IPV6, IPV6_UNICAST_HOPS, &ttl, sizeof ttl)
                       : ::setsockopt(m_fd, IPPROTO_IP, IP_TTL, &ttl, sizeof ttl);
    if (set != 0)
        return errno;
    const std::optional<SocketAddress> to = SocketAddress::of(destination);
    if (!to)
        return ENXIO; // a zone that names no interface here
    QByteArray packet(8, '\0');
    packet[0] = char(v6 ? Icmp6EchoRequest : 8);
    packet[4] = char(identifier >> 8);
    packet[5] = char(identifier & 0xff);
    packet[6] = char(sequence >> 8);
    packet[7] = char(sequence & 0xff);
    packet.append(payload);
    if (!v6) { // ICMPv6 sockets of both kinds checksum in the kernel
        const quint16 sum = internetChecksum(packet);
        packet[2] = char(sum >> 8);
        packet[3] = char(sum & 0xff);
    }
    timespec sent{};
    ::clock_gettime(CLOCK_REALTIME, &sent);
    m_sentAt = nanoseconds(sent);
    if (::sendto(m_fd, packet.constData(), size_t(packet.size()), 0, to->get(), to->length()) < 0)
        return errno;
    if (m_kind == Kind::Datagram) {
        // The kernel puts the socket's own port into the identifier field.
        sockaddr_storage self{};
        socklen_t len = sizeof self;
        if (::getsockname(m_fd, reinterpret_cast<sockaddr*>(&self), &len) == 0) {
            const auto own = SocketAddress::fromSystem(reinterpret_cast<const sockaddr*>(&self), len);
            if (own)
                m_identifier = own->port();
        }
    } else {
        m_identifier = identifier;
    }
    return 0;
}

bool IcmpSocket::read(IcmpIncoming& incoming) {
    if (m_fd < 0)
        return false;
    const bool v6 = m_family == Family::V6;
    const int level = v6 ? IPPROTO_IPV6 : IPPROTO_IP;
    incoming = IcmpIncoming{};
    QByteArray buffer(65536, '\0');
    sockaddr_storage from{};
    iovec iov{buffer.data(), size_t(buffer.size())};
    alignas(cmsghdr) char control[512];
    msghdr msg{};
    msg.msg_name = &from;
    msg.msg_namelen = sizeof from;
    msg.msg_iov = &iov;
    msg.msg_iovlen = 1;
    msg.msg_control = control;
    msg.msg_controllen = sizeof control;

    if (m_kind == Kind::Datagram) {
        const ssize_t n = ::recvmsg(m_fd, &msg, MSG_ERRQUEUE | MSG_DONTWAIT);
        if (n >= 0) {
            incoming.queuedError = true;
            incoming.bytes = buffer.left(n);
            incoming.arrivedAt = arrivalOf(msg);
            const int errorType = v6 ? IPV6_RECVERR : IP_RECVERR;
            for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c)) {
                if (c->cmsg_level != level || c->cmsg_type != errorType)
                    continue;
                sock_extended_err err;
                std::memcpy(&err, CMSG_DATA(c), sizeof err);
                incoming.errnum = int(err.ee_errno);
                incoming.icmpType = err.ee_type;
                incoming.icmpCode = err.ee_code;
                incoming.origin = (err.ee_origin == SO_EE_ORIGIN_ICMP || err.ee_origin == SO_EE_ORIGIN_ICMP6)
                                      ? IcmpIncoming::Origin::Icmp
                                  : err.ee_origin == SO_EE_ORIGIN_LOCAL ? IcmpIncoming::Origin::Local
                                                                        : IcmpIncoming::Origin::None;
                // The offender (the reporting router) follows the error record.
                const socklen_t room = socklen_t(c->cmsg_len - CMSG_LEN(sizeof err));
                sockaddr_storage offender{};
                std::memcpy(&offender, reinterpret_cast<const char*>(CMSG_DATA(c)) + sizeof err,
                            std::min<size_t>(room, sizeof offender));
                if (offender.ss_family == AF_INET || offender.ss_family == AF_INET6)
                    incoming.from = addressOf(offender, room);
            }
            return true;
        }
        msg.msg_controllen = sizeof control;
        msg.msg_namelen = sizeof from;
    }
    const ssize_t n = ::recvmsg(m_fd, &msg, MSG_DONTWAIT);
    if (n < 0)
        return false;
    incoming.bytes = buffer.left(n);
    incoming.from = addressOf(from, msg.msg_namelen);
    incoming.arrivedAt = arrivalOf(msg);
    // The IPv4 raw socket reads the time-to-live from the IP header it hands over.
    if (m_kind == Kind::Datagram || v6) {
        const int ttlType = v6 ? IPV6_HOPLIMIT : IP_TTL;
        for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c)) {
            if (c->cmsg_level == level && c->cmsg_type == ttlType) {
                int ttl = 0;
                std::memcpy(&ttl, CMSG_DATA(c), sizeof ttl);
                incoming.ttl = ttl;
            }
        }
    }
    return true;
}

} // namespace velt
