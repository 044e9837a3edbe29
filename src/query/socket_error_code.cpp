#include "query/socket_error_code.h"

namespace velt {

int socketErrorCode(QAbstractSocket::SocketError error) {
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return 10061; // Connection refused.
    case QAbstractSocket::RemoteHostClosedError:
        return 10054; // Connection reset by peer.
    case QAbstractSocket::HostNotFoundError:
        return 11001; // Host not found.
    case QAbstractSocket::SocketAccessError:
        return 10013; // Permission Denied.
    case QAbstractSocket::SocketResourceError:
        return 10055; // No buffer space available.
    case QAbstractSocket::SocketTimeoutError:
        return 10060; // Connection timed out.
    case QAbstractSocket::NetworkError:
        return 10051; // Network is unreachable.
    case QAbstractSocket::UnsupportedSocketOperationError:
        return 10047; // Address family not supported by protocol family.
    case QAbstractSocket::AddressInUseError:
        return 10048; // Address already in use.
    case QAbstractSocket::SocketAddressNotAvailableError:
        return 10049; // Can't assign requested address.
    default:
        return 10053; // Software caused connection abort.
    }
}

} // namespace velt
