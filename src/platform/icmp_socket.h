#pragma once

#include "net/ip_address.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace velt {

// One thing that came back on an ICMP socket: either a packet from the normal queue or an error
// the kernel queued for a request of ours (datagram sockets report ICMP errors that way).
struct IcmpIncoming {
    enum class Origin { None, Local, Icmp };
    bool queuedError = false;
    // IPv4 raw socket: the whole IPv4 datagram. IPv6 raw socket and every datagram socket: the ICMP
    // message (an IPv6 raw socket never shows the IPv6 header). Queued error: what the kernel quotes
    // of our request, ICMP header first.
    QByteArray bytes;
    IpAddress from;               // sender, or the router that reported the error
    Origin origin = Origin::None; // queued errors only
    int icmpType = -1;
    int icmpCode = -1;
    int errnum = 0;
    // The time-to-live (IPv6: hop limit) the packet arrived with, where the socket tells it apart
    // from the bytes: every datagram socket and the IPv6 raw socket; -1 otherwise.
    int ttl = -1;
    // When it arrived, by the kernel's note, in nanoseconds of the real-time clock; 0 when unknown.
    qint64 arrivedAt = 0;
};

// The operating system's ICMP echo endpoint for one family (ICMP for IPv4, ICMPv6 for IPv6). An
// unprivileged ICMP datagram socket is tried first (allowed by net.ipv4.ping_group_range, which
// rules both families); a raw socket (root, or a process holding cap_net_raw in its effective set)
// is the fallback.
// The socket is non-blocking: the caller waits for it with a socket notifier and its own deadline.
class IcmpSocket {
public:
    enum class Kind { None, Datagram, Raw };
    enum class Preference { Any, DatagramOnly, RawOnly };
    using Family = IpAddress::Family;

    explicit IcmpSocket(Preference preference = Preference::Any, Family family = Family::V4);
    ~IcmpSocket();
    IcmpSocket(const IcmpSocket&) = delete;
    IcmpSocket& operator=(const IcmpSocket&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    Kind kind() const { return m_kind; }
    Family family() const { return m_family; }
    int descriptor() const { return m_fd; }
    // Why no socket could be opened, with what the user can do about it.
    QString openFailure() const { return m_openFailure; }

    // Sends one echo request with the given time-to-live (IPv6: hop limit) to an address of the
    // socket's family. Returns 0 or the errno of the failure. `identifier` is used on raw sockets;
    // a datagram socket gets its own from the kernel.
    int sendEcho(const IpAddress& destination, quint16 identifier, quint16 sequence, const QByteArray& payload,
                 int ttl);
    // The identifier our requests carry on the wire (datagram sockets: known after the first send).
    quint16 identifier() const { return m_identifier; }
    // When the last request left, on the clock of IcmpIncoming::arrivedAt (nanoseconds).
    qint64 sentAt() const { return m_sentAt; }

    // Takes one waiting packet or queued error; false when nothing waits.
    bool read(IcmpIncoming& incoming);

private:
    int m_fd = -1;
    Kind m_kind = Kind::None;
    Family m_family = Family::V4;
    quint16 m_identifier = 0;
    qint64 m_sentAt = 0;
    QString m_openFailure;
};

} // namespace velt
