#pragma once

#include <QAbstractSocket>

namespace velt {

// Error code whose sockets error text (`SocketErrorText`) tells what went wrong with a connection
// of the shared query socket.
int socketErrorCode(QAbstractSocket::SocketError error);

} // namespace velt
