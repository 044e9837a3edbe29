#include "net/error_texts.h"

namespace velt {

// clang-format off
QString SocketErrorText(qint32 code) {
    switch (code) {
    case 10004: return QStringLiteral("Interrupted system call.");
    case 10009: return QStringLiteral("Bad file number.");
    case 10013: return QStringLiteral("Permission Denied.");
    case 10014: return QStringLiteral("Bad Address.");
    case 10022: return QStringLiteral("Invalid Argument.");
    case 10024: return QStringLiteral("Too many open files.");
    case 10035: return QStringLiteral("Operation would block.");
    case 10036: return QStringLiteral("Operation now in progress.");
    case 10037: return QStringLiteral("Operation already in progress.");
    case 10038: return QStringLiteral("Socket operation on nonsocket.");
    case 10039: return QStringLiteral("Destination address required.");
    case 10040: return QStringLiteral("Message too long.");
    case 10041: return QStringLiteral("Protocol wrong type for socket.");
    case 10042: return QStringLiteral("Protocol not available.");
    case 10043: return QStringLiteral("Protocol not supported.");
    case 10044: return QStringLiteral("Socket type not supported.");
    case 10045: return QStringLiteral("Operation not supported on socket.");
    case 10046: return QStringLiteral("Protocol family not supported.");
    case 10047: return QStringLiteral("Address family not supported by protocol family.");
    case 10048: return QStringLiteral("Address already in use.");
    case 10049: return QStringLiteral("Can't assign requested address.");
    case 10050: return QStringLiteral("Network is down.");
    case 10051: return QStringLiteral("Network is unreachable.");
    case 10052: return QStringLiteral("Network dropped connection.");
    case 10053: return QStringLiteral("Software caused connection abort.");
    case 10054: return QStringLiteral("Connection reset by peer.");
    case 10055: return QStringLiteral("No buffer space available.");
    case 10056: return QStringLiteral("Socket is already connected.");
    case 10057: return QStringLiteral("Socket is not connected.");
    case 10058: return QStringLiteral("Can't send after socket shutdown.");
    case 10059: return QStringLiteral("Too many references: can't splice.");
    case 10060: return QStringLiteral("Connection timed out.");
    case 10061: return QStringLiteral("Connection refused.");
    case 10062: return QStringLiteral("Too many levels of symbolic links.");
    case 10063: return QStringLiteral("File name too long.");
    case 10064: return QStringLiteral("Host is down.");
    case 10065: return QStringLiteral("No route to host.");
    case 10066: return QStringLiteral("Directory not empty.");
    case 10067: return QStringLiteral("Too many processes.");
    case 10068: return QStringLiteral("Too many users.");
    case 10069: return QStringLiteral("Disk quota exceeded.");
    case 10070: return QStringLiteral("Stale NFS file handle.");
    case 10071: return QStringLiteral("Too many levels of remote in path.");
    case 10091: return QStringLiteral("Network subsystem is unusable.");
    case 10092: return QStringLiteral("Winsock DLL cannot support this application.");
    case 10093: return QStringLiteral("Winsock not initialized.");
    case 10101: return QStringLiteral("Disconnect.");
    case 11001: return QStringLiteral("Host not found.");
    case 11002: return QStringLiteral("Nonauthoritative host not found.");
    case 11003: return QStringLiteral("Nonrecoverable error.");
    case 11004: return QStringLiteral("Valid name, no data record of requested type.");
    default: return QString();
    }
}

QString QueryErrorText(qint32 code) {
    switch (code) {
    case 10049: return QStringLiteral("Address not available");
    case 10050: return QStringLiteral("Network down");
    case 10051: return QStringLiteral("Network unreachable");
    case 10053: return QStringLiteral("Connection aborted");
    case 10054: return QStringLiteral("Connection reset");
    case 10060: return QStringLiteral("Timed out");
    case 10061: return QStringLiteral("Connection refused");
    case 10065: return QStringLiteral("Host unreachable");
    case 11001: return QStringLiteral("Host not found");
    case 11002: return QStringLiteral("Try again");
    case 11003: return QStringLiteral("No recovery");
    case 11004: return QStringLiteral("No data");
    default: return QStringLiteral("Unknown error: ") + QString::number(code);
    }
}
// clang-format on

} // namespace velt
