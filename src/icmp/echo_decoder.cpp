#include "icmp/echo_decoder.h"

#include <cerrno>

namespace velt {

namespace {

constexpr int EchoReplyType = 0;
constexpr int EchoRequestType = 8;
constexpr int IcmpProtocol = 1;
constexpr int Echo6ReplyType = 129;
constexpr int Echo6RequestType = 128;
constexpr int Icmp6NextHeader = 58;
constexpr int Ipv6HeaderLength = 40;

quint8 byteAt(const QByteArray& b, qsizetype i) {
    return quint8(b.at(i));
}

quint16 word(const QByteArray& b, qsizetype i) {
    return quint16((byteAt(b, i) << 8) | byteAt(b, i + 1));
}

IpAddress ipv4At(const QByteArray& b, qsizetype i) {
    return *IpAddress::fromBytes(b.mid(i, 4));
}

bool carriesRequest(const QByteArray& b, qsizetype icmpAt, const EchoRequestId& request, int type) {
    if (b.size() < icmpAt + 8 || byteAt(b, icmpAt) != type)
        return false;
    if (request.checkIdentifier && word(b, icmpAt + 4) != request.identifier)
        return false;
    return word(b, icmpAt + 6) == request.sequence;
}

// The IPv4 header length of a datagram starting at `at`, or 0 when it is not a whole IPv4 header.
qsizetype ipHeaderLength(const QByteArray& b, qsizetype at) {
    if (b.size() < at + 20 || (byteAt(b, at) >> 4) != 4)
        return 0;
    const qsizetype length = (byteAt(b, at) & 0x0f) * 4;
    return length >= 20 && b.size() >= at + length ? length : 0;
}

// An ICMP error as the raw socket sees it: our request's IP header and first 8 ICMP bytes quoted.
std::optional<EchoAnswer> decodeRawError(const QByteArray& b, qsizetype icmpAt, const IpAddress& from, int ttl,
                                         const EchoRequestId& request) {
    const auto status = icmpErrorStatus(byteAt(b, icmpAt), byteAt(b, icmpAt + 1));
    if (!status)
        return std::nullopt;
    const qsizetype innerAt = icmpAt + 8;
    const qsizetype innerLength = ipHeaderLength(b, innerAt);
    if (!innerLength || byteAt(b, innerAt + 9) != IcmpProtocol || b.mid(innerAt + 16, 4) != request.destination.bytes())
        return std::nullopt;
    if (!carriesRequest(b, innerAt + innerLength, request, EchoRequestType))
        return std::nullopt;
    return EchoAnswer{*status, from, 0, ttl, byteAt(b, icmpAt), byteAt(b, icmpAt + 1)};
}

// An error the kernel queued for a datagram socket, of either family: it quotes our request's ICMP
// header (an error about another of our requests is not this one's), and tells the ICMP type and
// code (`icmpStatus` is their status) or that the request never left (local).
std::optional<EchoAnswer> decodeQueuedError(const IcmpIncoming& in, const EchoRequestId& request, int requestType,
                                            std::optional<int> icmpStatus) {
    if (!carriesRequest(in.bytes, 0, request, requestType))
        return std::nullopt;
    if (in.origin == IcmpIncoming::Origin::Icmp) {
        return icmpStatus ? std::optional<EchoAnswer>(EchoAnswer{*icmpStatus, in.from, 0, -1, in.icmpType, in.icmpCode})
                          : std::nullopt;
    }
    if (in.origin == IcmpIncoming::Origin::Local)
        return EchoAnswer{in.errnum == EMSGSIZE ? 11009 : 11050, in.from, 0, -1, -1, -1};
    return std::nullopt;
}

// An answer to an ICMPv6 request. Both kinds of socket hand over the ICMPv6 message without the
// IPv6 header; only a raw socket sees errors among them (a datagram socket queues them apart), and an
// error quotes our request's IPv6 header and the start of our echo request.
std::optional<EchoAnswer> decodeV6(const IcmpIncoming& in, IcmpSocket::Kind kind, const EchoRequestId& request) {
    const QByteArray& b = in.bytes;
    if (in.queuedError)
        return decodeQueuedError(in, request, Echo6RequestType, icmp6ErrorStatus(in.icmpType, in.icmpCode));
    if (b.size() < 8)
        return std::nullopt;
    const int type = byteAt(b, 0);
    const int code = byteAt(b, 1);
    if (type == Echo6ReplyType) {
        if (code != 0 || !carriesRequest(b, 0, request, Echo6ReplyType))
            return std::nullopt;
        return EchoAnswer{0, in.from, int(b.size() - 8), in.ttl, Echo6ReplyType, 0};
    }
    if (kind != IcmpSocket::Kind::Raw)
        return std::nullopt;
    const auto status = icmp6ErrorStatus(type, code);
    if (!status)
        return std::nullopt;
    constexpr qsizetype innerAt = 8;
    if (b.size() < innerAt + Ipv6HeaderLength || (byteAt(b, innerAt) >> 4) != 6 ||
        byteAt(b, innerAt + 6) != Icmp6NextHeader || b.mid(innerAt + 24, 16) != request.destination.bytes())
        return std::nullopt;
    if (!carriesRequest(b, innerAt + Ipv6HeaderLength, request, Echo6RequestType))
        return std::nullopt;
    return EchoAnswer{*status, in.from, 0, in.ttl, type, code};
}

} // namespace

std::optional<int> icmp6ErrorStatus(int type, int code) {
    switch (type) {
    case 1: // destination unreachable
        switch (code) {
        case 0:
            return 11002; // no route: the network is out of reach
        case 4:
            return 11005; // port
        default:
            // Administratively prohibited (1), beyond the source's scope (2), address unreachable
            // (3), source address failed policy (5), reject route (6): as IPv4's host-like codes.
            return 11003;
        }
    case 2:
        return 11009; // packet too big
    case 3:
        return code == 1 ? 11014 : 11013; // fragment reassembly, or the hop limit ran out
    case 4:
        return 11015; // parameter problem
    default:
        return std::nullopt;
    }
}

std::optional<int> icmpErrorStatus(int type, int code) {
    switch (type) {
    case 3: // destination unreachable
        switch (code) {
        case 0:
        case 6:
        case 8:
        case 9:
        case 11:
            return 11002; // network
        case 2:
            return 11004; // protocol
        case 3:
            return 11005; // port
        case 4:
            return 11009; // fragmentation needed
        case 5:
            return 11012; // source route failed
        default:
            return 11003; // host, and the host-like rest
        }
    case 4:
        return 11016; // source quench
    case 11:
        return code == 1 ? 11014 : 11013;
    case 12:
        return 11015;
    default:
        return std::nullopt;
    }
}

std::optional<EchoAnswer> decodeIncoming(const IcmpIncoming& in, IcmpSocket::Kind kind, const EchoRequestId& request) {
    if (!request.destination.isV4())
        return decodeV6(in, kind, request);
    const QByteArray& b = in.bytes;
    if (in.queuedError)
        return decodeQueuedError(in, request, EchoRequestType, icmpErrorStatus(in.icmpType, in.icmpCode));
    if (kind == IcmpSocket::Kind::Datagram) {
        if (!carriesRequest(b, 0, request, EchoReplyType) || byteAt(b, 1) != 0)
            return std::nullopt;
        return EchoAnswer{0, in.from, int(b.size() - 8), in.ttl, 0, 0};
    }
    const qsizetype icmpAt = ipHeaderLength(b, 0);
    if (!icmpAt || byteAt(b, 9) != IcmpProtocol || b.size() < icmpAt + 8)
        return std::nullopt;
    if (byteAt(b, icmpAt) == EchoReplyType) {
        if (byteAt(b, icmpAt + 1) != 0 || !carriesRequest(b, icmpAt, request, EchoReplyType))
            return std::nullopt;
        // The IP total length bounds the payload, whatever the read brought along.
        const qsizetype total = qMin<qsizetype>(word(b, 2), b.size());
        if (total < icmpAt + 8)
            return std::nullopt;
        return EchoAnswer{0, ipv4At(b, 12), int(total - icmpAt - 8), byteAt(b, 8), 0, 0};
    }
    return decodeRawError(b, icmpAt, ipv4At(b, 12), byteAt(b, 8), request);
}

} // namespace velt
