// One packet off an ICMP socket (datagram or raw form, or a queued error) read against the echo
// request it may answer.

#include "fuzz_input.h"
#include "icmp/echo_decoder.h"

using namespace velt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input input(data, size);
    const uint8_t mode = input.byte();
    const IcmpSocket::Kind kind = (mode & 1) ? IcmpSocket::Kind::Raw : IcmpSocket::Kind::Datagram;
    IcmpIncoming in;
    in.queuedError = (mode & 2) != 0;
    in.origin = static_cast<IcmpIncoming::Origin>((mode >> 2) % 3);
    EchoRequestId request;
    request.checkIdentifier = kind == IcmpSocket::Kind::Raw;
    request.destination = input.longWord();
    request.identifier = input.word();
    request.sequence = input.word();
    in.from = input.longWord();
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
    return 0;
}
