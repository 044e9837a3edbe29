#include "icmp/echo_decoder.h"

#include <cerrno>

namespace velt {

namespace {

constexpr int EchoReplyType = 0;
constexpr int EchoRequestType = 8;
constexpr int IcmpProtocol = 1;

quint8 byteAt(const QByteArray& b, qsizetype i) {
    return quint8(b.at(i));
}

quint16 word(const QByteArray& b, qsizetype i) {
    return quint16((byteAt(b, i) << 8) | byteAt(b, i + 1));
}

quint32 longWord(const QByteArray& b, qsizetype i) {
    return (quint32(word(b, i)) << 16) | word(b, i + 2);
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
std::optional<EchoAnswer> decodeRawError(const QByteArray& b, qsizetype icmpAt, quint32 from, int ttl,
                                         const EchoRequestId& request) {
    const auto status = icmpErrorStatus(byteAt(b, icmpAt), byteAt(b, icmpAt + 1));
    if (!status)
        return std::nullopt;
    const qsizetype innerAt = icmpAt + 8;
    const qsizetype innerLength = ipHeaderLength(b, innerAt);
    if (!innerLength || byteAt(b, innerAt + 9) != IcmpProtocol || longWord(b, innerAt + 16) != request.destination)
        return std::nullopt;
    if (!carriesRequest(b, innerAt + innerLength, request, EchoRequestType))
        return std::nullopt;
    return EchoAnswer{*status, from, 0, ttl, byteAt(b, icmpAt), byteAt(b, icmpAt + 1)};
}

} // namespace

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
    const QByteArray& b = in.bytes;
    if (in.queuedError) {
        // The kernel quotes our ICMP header; an error about another of our requests is not this one's.
        if (!carriesRequest(b, 0, request, EchoRequestType))
            return std::nullopt;
        if (in.origin == IcmpIncoming::Origin::Icmp) {
            const auto status = icmpErrorStatus(in.icmpType, in.icmpCode);
            return status ? std::optional<EchoAnswer>(EchoAnswer{*status, in.from, 0, -1, in.icmpType, in.icmpCode})
                          : std::nullopt;
        }
        if (in.origin == IcmpIncoming::Origin::Local)
            return EchoAnswer{in.errnum == EMSGSIZE ? 11009 : 11050, in.from, 0, -1, -1, -1};
        return std::nullopt;
    }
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
        return EchoAnswer{0, longWord(b, 12), int(total - icmpAt - 8), byteAt(b, 8), 0, 0};
    }
    return decodeRawError(b, icmpAt, longWord(b, 12), byteAt(b, 8), request);
}

} // namespace velt
