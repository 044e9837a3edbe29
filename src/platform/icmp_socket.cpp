#include "platform/icmp_socket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/errqueue.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace velt {

namespace {

int openSocket(int type, int& error) {
    const int fd = ::socket(AF_INET, type | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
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

} // namespace

IcmpSocket::IcmpSocket(Preference preference) {
    int datagramError = 0;
    int rawError = 0;
    if (preference != Preference::RawOnly) {
        m_fd = openSocket(SOCK_DGRAM, datagramError);
        if (m_fd >= 0) {
            m_kind = Kind::Datagram;
            // ICMP errors about our requests come back on the error queue, with the router's address.
            const int on = 1;
            ::setsockopt(m_fd, IPPROTO_IP, IP_RECVERR, &on, sizeof on);
            // The time-to-live a reply arrived with, which a raw socket reads from the IP header.
            ::setsockopt(m_fd, IPPROTO_IP, IP_RECVTTL, &on, sizeof on);
            return;
        }
    }
    if (preference != Preference::DatagramOnly) {
        m_fd = openSocket(SOCK_RAW, rawError);
        if (m_fd >= 0) {
            m_kind = Kind::Raw;
            return;
        }
    }
    const auto why = [](int error) {
        return error ? QString::fromLocal8Bit(std::strerror(error)) : QStringLiteral("not tried");
    };
    // Only the ping-socket range helps a user: a file capability on the program grants nothing to a
    // program that does not raise it itself, and this one never does.
    m_openFailure =
        QStringLiteral("No ICMP socket could be opened (ping socket: %1; raw socket: %2), so no echo request can be "
                       "sent.\n\nTo let every user send echo requests through ping sockets, run as root:\n"
                       "    sysctl -w net.ipv4.ping_group_range=\"0 2147483647\"\n"
                       "To keep this after a restart, put the line\n"
                       "    net.ipv4.ping_group_range = 0 2147483647\n"
                       "into a file in /etc/sysctl.d/, for example /etc/sysctl.d/60-ping-group.conf.")
            .arg(why(datagramError), why(rawError));
}

IcmpSocket::~IcmpSocket() {
    if (m_fd >= 0)
        ::close(m_fd);
}

int IcmpSocket::sendEcho(quint32 destination, quint16 identifier, quint16 sequence, const QByteArray& payload,
                         int ttl) {
    if (m_fd < 0)
        return EBADF;
    if (::setsockopt(m_fd, IPPROTO_IP, IP_TTL, &ttl, sizeof ttl) != 0)
        return errno;
    QByteArray packet(8, '\0');
    packet[0] = 8; // echo request
    packet[4] = char(identifier >> 8);
    packet[5] = char(identifier & 0xff);
    packet[6] = char(sequence >> 8);
    packet[7] = char(sequence & 0xff);
    packet.append(payload);
    const quint16 sum = internetChecksum(packet);
    packet[2] = char(sum >> 8);
    packet[3] = char(sum & 0xff);

    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(destination);
    if (::sendto(m_fd, packet.constData(), size_t(packet.size()), 0, reinterpret_cast<sockaddr*>(&to), sizeof to) < 0)
        return errno;
    if (m_kind == Kind::Datagram) {
        // The kernel puts the socket's own port into the identifier field.
        sockaddr_in self{};
        socklen_t len = sizeof self;
        if (::getsockname(m_fd, reinterpret_cast<sockaddr*>(&self), &len) == 0)
            m_identifier = ntohs(self.sin_port);
    } else {
        m_identifier = identifier;
    }
    return 0;
}

bool IcmpSocket::read(IcmpIncoming& incoming) {
    if (m_fd < 0)
        return false;
    incoming = IcmpIncoming{};
    QByteArray buffer(65536, '\0');
    sockaddr_in from{};
    iovec iov{buffer.data(), size_t(buffer.size())};
    alignas(cmsghdr) char control[512];
    msghdr msg{};
    msg.msg_name = &from;
    msg.msg_namelen = sizeof from;
    msg.msg_iov = &iov;
    msg.msg_iovlen = 1;

    if (m_kind == Kind::Datagram) {
        msg.msg_control = control;
        msg.msg_controllen = sizeof control;
        const ssize_t n = ::recvmsg(m_fd, &msg, MSG_ERRQUEUE | MSG_DONTWAIT);
        if (n >= 0) {
            incoming.queuedError = true;
            incoming.bytes = buffer.left(n);
            for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c)) {
                if (c->cmsg_level != IPPROTO_IP || c->cmsg_type != IP_RECVERR)
                    continue;
                sock_extended_err err;
                std::memcpy(&err, CMSG_DATA(c), sizeof err);
                incoming.errnum = int(err.ee_errno);
                incoming.icmpType = err.ee_type;
                incoming.icmpCode = err.ee_code;
                incoming.origin = err.ee_origin == SO_EE_ORIGIN_ICMP    ? IcmpIncoming::Origin::Icmp
                                  : err.ee_origin == SO_EE_ORIGIN_LOCAL ? IcmpIncoming::Origin::Local
                                                                        : IcmpIncoming::Origin::None;
                sockaddr_in offender;
                std::memcpy(&offender, reinterpret_cast<const char*>(CMSG_DATA(c)) + sizeof err, sizeof offender);
                if (offender.sin_family == AF_INET)
                    incoming.from = ntohl(offender.sin_addr.s_addr);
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
    incoming.from = ntohl(from.sin_addr.s_addr);
    if (m_kind == Kind::Datagram) {
        for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c)) {
            if (c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_TTL) {
                int ttl = 0;
                std::memcpy(&ttl, CMSG_DATA(c), sizeof ttl);
                incoming.ttl = ttl;
            }
        }
    }
    return true;
}

} // namespace velt
