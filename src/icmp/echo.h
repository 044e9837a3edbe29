#pragma once

#include "icmp/echo_records.h"
#include "platform/icmp_socket.h"

#include <QCoroTask>
#include <QString>

#include <functional>

namespace velt {

// Status codes of an echo request.
namespace EchoStatus {
constexpr int Success = 0;
constexpr int BadIpFormat = -1;
constexpr int PacketTooBig = 11009;
constexpr int TimedOut = 11010;
constexpr int BadOption = 11007;
constexpr int GeneralFailure = 11050;
} // namespace EchoStatus

// The longest payload one IPv4 echo request can carry (65535 - IP header - ICMP header).
constexpr int MaxEchoPayload = 65507;
// The same for ICMPv6 (65535 - IPv6 header - ICMPv6 header).
constexpr int MaxEcho6Payload = 65487;
// How long a request waits for its answer unless the caller says otherwise.
constexpr int DefaultEchoTimeoutMs = 500;

// Sends one echo request to a dotted-quad address, or over ICMPv6 to an IPv6 literal (brackets
// and a zone allowed), with the given payload (one byte per character) and time-to-live (IPv6: hop
// limit), and waits for the answer while the event loop runs on. The reply record is written in
// place; the result is its status. A text that is neither gives -1 and sends nothing; a time-to-live outside 1..255
// gives "bad option" and sends nothing; when no ICMP socket can be opened the result is "general failure" and the
// reply's openFailure says why. The reply also keeps the time-to-live it went out with and the kind of socket used.
// `stopped`, when given, is asked at least every tenth of a second: once it says true the wait ends
// as a time-out, so a stopped run does not sit out the whole deadline.
QCoro::Task<int> SendEcho(QString address, QString payload, EchoReply& reply, int ttl,
                          int timeoutMs = DefaultEchoTimeoutMs, std::function<bool()> stopped = {});

// True when the reply came from the address the request was sent to (the text given to SendEcho):
// the dotted text itself for IPv4, the same IPv6 address however it was written.
bool answeredByTarget(const EchoReply& reply, const QString& address);

// The lower-case text of a status code.
QString EchoStatusText(qint32 code);

// Which kind of socket may carry requests (tests and benchmarks pin one kind; normally Any).
void setEchoSocketPreference(IcmpSocket::Preference preference);

} // namespace velt
