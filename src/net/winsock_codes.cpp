#include "net/winsock_codes.h"

#include <cerrno>
#include <netdb.h>

namespace velt {

int winsockErrorFromErrno(int e, SocketKind kind) {
    switch (e) {
    case 0:
        return 0;
    case EINTR:
        return WSAEINTR;
    case EBADF:
        return WSAEBADF;
    case EACCES:
    case EPERM: // what a local packet filter answers to a blocked connect or send
        return WSAEACCES;
    case EFAULT:
        return WSAEFAULT;
    case EINVAL:
        return WSAEINVAL;
    case EMFILE:
    case ENFILE:
        return WSAEMFILE;
    case EAGAIN: // EWOULDBLOCK is the same value on Linux
        return WSAEWOULDBLOCK;
    case EINPROGRESS:
        return WSAEINPROGRESS;
    case EALREADY:
        return WSAEALREADY;
    case ENOTSOCK:
        return WSAENOTSOCK;
    case EDESTADDRREQ:
        return WSAEDESTADDRREQ;
    case EMSGSIZE:
        return WSAEMSGSIZE;
    case EPROTOTYPE:
        return WSAEPROTOTYPE;
    case ENOPROTOOPT:
        return WSAENOPROTOOPT;
    case EPROTONOSUPPORT:
        return WSAEPROTONOSUPPORT;
    case ESOCKTNOSUPPORT:
        return WSAESOCKTNOSUPPORT;
    case EOPNOTSUPP:
        return WSAEOPNOTSUPP;
    case EPFNOSUPPORT:
        return WSAEPFNOSUPPORT;
    case EAFNOSUPPORT:
        return WSAEAFNOSUPPORT;
    case EADDRINUSE:
        return WSAEADDRINUSE;
    case EADDRNOTAVAIL:
        return WSAEADDRNOTAVAIL;
    case ENETDOWN:
        return WSAENETDOWN;
    case ENETUNREACH:
        return WSAENETUNREACH;
    case ENETRESET:
        return WSAENETRESET;
    case ECONNABORTED:
        return WSAECONNABORTED;
    case ECONNRESET:
    case EPIPE: // writing to a connection the peer has reset
        return WSAECONNRESET;
    case ENOBUFS:
    case ENOMEM:
        return WSAENOBUFS;
    case EISCONN:
        return WSAEISCONN;
    case ENOTCONN:
        return WSAENOTCONN;
    case ESHUTDOWN:
        return WSAESHUTDOWN;
    case ETOOMANYREFS:
        return WSAETOOMANYREFS;
    case ETIMEDOUT:
        return WSAETIMEDOUT;
    case ECONNREFUSED:
        return kind == SocketKind::Datagram ? WSAECONNRESET : WSAECONNREFUSED;
    case ELOOP:
        return WSAELOOP;
    case ENAMETOOLONG:
        return WSAENAMETOOLONG;
    case EHOSTDOWN:
        return WSAEHOSTDOWN;
    case EHOSTUNREACH:
        return WSAEHOSTUNREACH;
    case ENOTEMPTY:
        return WSAENOTEMPTY;
    case EUSERS:
        return WSAEUSERS;
    case EDQUOT:
        return WSAEDQUOT;
    case ESTALE:
        return WSAESTALE;
    case EREMOTE:
        return WSAEREMOTE;
    default:
        return WSABASEERR;
    }
}

int winsockErrorFromSocketError(QAbstractSocket::SocketError error, SocketKind kind) {
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return winsockErrorFromErrno(ECONNREFUSED, kind);
    case QAbstractSocket::RemoteHostClosedError:
        return winsockErrorFromErrno(ECONNRESET, kind);
    case QAbstractSocket::HostNotFoundError:
        return winsockErrorFromResolver(EAI_NONAME);
    case QAbstractSocket::SocketAccessError:
        return winsockErrorFromErrno(EACCES, kind);
    case QAbstractSocket::SocketResourceError:
        return winsockErrorFromErrno(ENOBUFS, kind);
    case QAbstractSocket::SocketTimeoutError:
        return winsockErrorFromErrno(ETIMEDOUT, kind);
    case QAbstractSocket::DatagramTooLargeError:
        return winsockErrorFromErrno(EMSGSIZE, kind);
    case QAbstractSocket::NetworkError:
        return winsockErrorFromErrno(ENETUNREACH, kind);
    case QAbstractSocket::AddressInUseError:
        return winsockErrorFromErrno(EADDRINUSE, kind);
    case QAbstractSocket::SocketAddressNotAvailableError:
        return winsockErrorFromErrno(EADDRNOTAVAIL, kind);
    case QAbstractSocket::UnsupportedSocketOperationError:
        return winsockErrorFromErrno(EAFNOSUPPORT, kind);
    default:
        return WSAECONNABORTED;
    }
}

int winsockErrorFromResolver(int eai, int systemErrno) {
    switch (eai) {
    case 0:
        return 0;
    case EAI_NONAME:
        return WSAHOST_NOT_FOUND;
    case EAI_AGAIN:
        return WSATRY_AGAIN;
    case EAI_FAIL:
        return WSANO_RECOVERY;
#ifdef EAI_NODATA
    case EAI_NODATA:
        return WSANO_DATA;
#endif
#ifdef EAI_ADDRFAMILY
    case EAI_ADDRFAMILY: // the name exists, but has no IPv4 address
        return WSANO_DATA;
#endif
    case EAI_MEMORY:
        return WSAENOBUFS;
    case EAI_FAMILY:
        return WSAEAFNOSUPPORT;
    case EAI_SOCKTYPE:
        return WSAESOCKTNOSUPPORT;
    case EAI_SERVICE:
        return WSAHOST_NOT_FOUND;
    case EAI_BADFLAGS:
    case EAI_OVERFLOW:
        return WSAEINVAL;
    case EAI_SYSTEM:
        return systemErrno ? winsockErrorFromErrno(systemErrno) : WSANO_RECOVERY;
    default:
        return WSANO_RECOVERY;
    }
}

} // namespace velt
