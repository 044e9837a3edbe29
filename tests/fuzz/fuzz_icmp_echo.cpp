// One packet off an ICMP or ICMPv6 socket (datagram or raw form, or a queued error) read against the
// echo request it may answer.

#include "fuzz_input.h"
#include "icmp/echo_decoder.h"

using namespace velt;

namespace {

// Bit 4 of the mode byte picks ICMPv6: the addresses then take 16 bytes each.
constexpr uint8_t Ipv6Mode = 16;

IpAddress addressFrom(fuzz::Input& input, bool ipv6) {
    if (!ipv6)
        return IpAddress::fromIpv4(input.longWord());
    return *IpAddress::fromBytes(input.bytes(16).leftJustified(16, '\0'));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input input(data, size);
    const uint8_t mode = input.byte();
    const bool ipv6 = (mode & Ipv6Mode) != 0;
    const IcmpSocket::Kind kind = (mode & 1) ? IcmpSocket::Kind::Raw : IcmpSocket::Kind::Datagram;
    IcmpIncoming in;
    in.queuedError = (mode & 2) != 0;
    in.origin = static_cast<IcmpIncoming::Origin>(((mode >> 2) & 3) % 3);
    EchoRequestId request;
    request.checkIdentifier = kind == IcmpSocket::Kind::Raw;
    request.destination = addressFrom(input, ipv6);
    request.identifier = input.word();
    request.sequence = input.word();
    in.from = addressFrom(input, ipv6);
    in.icmpType = input.byte();
    in.icmpCode = input.byte();
    in.errnum = input.byte();
    in.bytes = input.restRaw();

    const std::optional<EchoAnswer> answer = decodeIncoming(in, kind, request);
    if (!answer)
        return 0;
    FUZZ_CHECK(answer->dataSize >= 0 && answer->dataSize <= in.bytes.size());
    if (answer->status != 0)
        FUZZ_CHECK(answer->dataSize == 0 && answer->status >= 11002 && answer->status <= 11050);
    // An answer to an ICMPv6 request is an ICMPv6 answer: never an IPv4 header read as one.
    if (ipv6 && answer->status == 0)
        FUZZ_CHECK(answer->icmpType == 129 && answer->from == in.from);
    return 0;
}
