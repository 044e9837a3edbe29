#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace velt {

// One thing that came back on an ICMP socket: either a packet from the normal queue or an error
// the kernel queued for a request of ours (datagram sockets report ICMP errors that way).
struct IcmpIncoming {
    enum class Origin { None, Local, Icmp };
    bool queuedError = false;
    QByteArray bytes;             // raw socket: the whole IPv4 datagram; datagram socket: the ICMP message;
                                  // queued error: what the kernel quotes of our request (ICMP header first)
    quint32 from = 0;             // sender (or the router that reported the error), host byte order
    Origin origin = Origin::None; // queued errors only
    int icmpType = -1;
    int icmpCode = -1;
    int errnum = 0;
    int ttl = -1; // datagram socket: the time-to-live the packet arrived with (raw: in `bytes`)
};

// The operating system's ICMP echo endpoint. An unprivileged ICMP datagram socket is tried first
// (allowed by net.ipv4.ping_group_range); a raw socket (root, or a process holding cap_net_raw in
// its effective set) is the fallback.
// The socket is non-blocking: the caller waits for it with a socket notifier and its own deadline.
class IcmpSocket {
public:
    enum class Kind { None, Datagram, Raw };
    enum class Preference { Any, DatagramOnly, RawOnly };

    explicit IcmpSocket(Preference preference = Preference::Any);
    ~IcmpSocket();
    IcmpSocket(const IcmpSocket&) = delete;
    IcmpSocket& operator=(const IcmpSocket&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    Kind kind() const { return m_kind; }
    int descriptor() const { return m_fd; }
    // Why no socket could be opened, with what the user can do about it.
    QString openFailure() const { return m_openFailure; }

    // Sends one echo request with the given time-to-live. Returns 0 or the errno of the failure.
    // `identifier` is used on raw sockets; a datagram socket gets its own from the kernel.
    int sendEcho(quint32 destination, quint16 identifier, quint16 sequence, const QByteArray& payload, int ttl);
    // The identifier our requests carry on the wire (datagram sockets: known after the first send).
    quint16 identifier() const { return m_identifier; }

    // Takes one waiting packet or queued error; false when nothing waits.
    bool read(IcmpIncoming& incoming);

private:
    int m_fd = -1;
    Kind m_kind = Kind::None;
    quint16 m_identifier = 0;
    QString m_openFailure;
};

} // namespace velt
