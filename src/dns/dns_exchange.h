#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace velt {

// Codes of the resolver's last error, the Windows Sockets numbers its users word through
// QueryErrorText.
namespace DnsError {
constexpr qint32 AddressNotAvailable = 10049;
constexpr qint32 NetworkDown = 10050;
constexpr qint32 NetworkUnreachable = 10051;
constexpr qint32 ConnectionAborted = 10053;
constexpr qint32 ConnectionReset = 10054;
constexpr qint32 TimedOut = 10060;
constexpr qint32 ConnectionRefused = 10061;
constexpr qint32 HostUnreachable = 10065;
constexpr qint32 HostNotFound = 11001;
constexpr qint32 NoRecovery = 11003; // a reply that is no DNS message, a name that cannot be sent
} // namespace DnsError

// The code for a socket errno (ECONNREFUSED -> 10061 ...); an errno without a counterpart is
// passed on as it is, which QueryErrorText words as "Unknown error: " and the number.
qint32 dnsErrorFromErrno(int error);

// What one query exchange brought back: the reply message, or the error code and no reply.
struct DnsExchange {
    qint32 error = 0;
    QByteArray reply;
    bool overTcp = false;
};

// Sends `query` (a whole DNS message) over UDP to server:port and waits at most timeoutMs for
// the reply. Only a datagram with the query's id, the reply flag and the query's question is an
// answer; anything else is dropped and the wait goes on. A truncated answer is asked again over
// TCP, with a fresh time-out of its own. Blocks the calling thread; safe on any thread.
DnsExchange exchangeDnsQuery(quint32 server, quint16 port, int timeoutMs, const QByteArray& query);

// True when `reply` answers `query`: same id, reply flag set, and the same question (name
// compared without regard to ASCII case), or no question at all with a non-zero response code.
bool answersQuery(const QByteArray& query, const QByteArray& reply);

} // namespace velt
