#pragma once

#include <QAbstractSocket>

namespace velt {

// The Windows Sockets error codes the program shows to the user. Linux reports errno values and
// resolver (EAI_*) codes instead; the two functions below turn those into these codes, so that
// every message that shows a code shows the one its text table knows.
enum WinsockError : int {
    WSABASEERR = 10000, // an error with no closer equivalent: a code, but no table text
    WSAEINTR = 10004,
    WSAEBADF = 10009,
    WSAEACCES = 10013,
    WSAEFAULT = 10014,
    WSAEINVAL = 10022,
    WSAEMFILE = 10024,
    WSAEWOULDBLOCK = 10035,
    WSAEINPROGRESS = 10036,
    WSAEALREADY = 10037,
    WSAENOTSOCK = 10038,
    WSAEDESTADDRREQ = 10039,
    WSAEMSGSIZE = 10040,
    WSAEPROTOTYPE = 10041,
    WSAENOPROTOOPT = 10042,
    WSAEPROTONOSUPPORT = 10043,
    WSAESOCKTNOSUPPORT = 10044,
    WSAEOPNOTSUPP = 10045,
    WSAEPFNOSUPPORT = 10046,
    WSAEAFNOSUPPORT = 10047,
    WSAEADDRINUSE = 10048,
    WSAEADDRNOTAVAIL = 10049,
    WSAENETDOWN = 10050,
    WSAENETUNREACH = 10051,
    WSAENETRESET = 10052,
    WSAECONNABORTED = 10053,
    WSAECONNRESET = 10054,
    WSAENOBUFS = 10055,
    WSAEISCONN = 10056,
    WSAENOTCONN = 10057,
    WSAESHUTDOWN = 10058,
    WSAETOOMANYREFS = 10059,
    WSAETIMEDOUT = 10060,
    WSAECONNREFUSED = 10061,
    WSAELOOP = 10062,
    WSAENAMETOOLONG = 10063,
    WSAEHOSTDOWN = 10064,
    WSAEHOSTUNREACH = 10065,
    WSAENOTEMPTY = 10066,
    WSAEPROCLIM = 10067,
    WSAEUSERS = 10068,
    WSAEDQUOT = 10069,
    WSAESTALE = 10070,
    WSAEREMOTE = 10071,
    WSASYSNOTREADY = 10091,
    WSAVERNOTSUPPORTED = 10092,
    WSANOTINITIALISED = 10093,
    WSAEDISCON = 10101,
    WSAHOST_NOT_FOUND = 11001,
    WSATRY_AGAIN = 11002,
    WSANO_RECOVERY = 11003,
    WSANO_DATA = 11004,
};

// What kind of socket met the error. The two differ in one place only: a refused TCP connect is
// 10061, while a datagram socket that met an ICMP port-unreachable reports a reset, 10054, as
// Windows Sockets does on UDP.
enum class SocketKind { Stream, Datagram };

// The code for a POSIX errno value: ECONNREFUSED -> 10061 (10054 on a datagram socket), ETIMEDOUT
// -> 10060, ENETUNREACH -> 10051, EHOSTUNREACH -> 10065, EPERM (a firewall's refusal) -> 10013,
// EMSGSIZE -> 10040 ... 0 stays 0; a value with no equivalent gives WSABASEERR. This is the one
// mapping every socket of the program reports through.
int winsockErrorFromErrno(int errnoValue, SocketKind kind = SocketKind::Stream);

// The code for the error a Qt socket reports: each Qt error stands for the system error it is made
// from, which then goes through the errno mapping above (a host that was not found is 11001). An
// error Qt does not classify is an aborted connection, 10053.
int winsockErrorFromSocketError(QAbstractSocket::SocketError error, SocketKind kind = SocketKind::Stream);

// The code for a getaddrinfo/getnameinfo result: EAI_NONAME -> 11001, EAI_AGAIN -> 11002,
// EAI_FAIL -> 11003, EAI_NODATA -> 11004; EAI_SYSTEM goes through `systemErrno`. 0 stays 0.
int winsockErrorFromResolver(int eaiCode, int systemErrno = 0);

// A code that says the name did not resolve (11001 to 11004): the host is unknown to the resolver,
// which callers report apart from a host that was found and failed.
constexpr bool isNameResolutionError(int code) {
    return code >= WSAHOST_NOT_FOUND && code <= WSANO_DATA;
}

} // namespace velt
