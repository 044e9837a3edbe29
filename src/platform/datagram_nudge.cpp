#include "platform/datagram_nudge.h"

#include "platform/socket_address.h"

#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

namespace velt {

int sendEmptyDatagram(const IpAddress& address, quint16 port) {
    const std::optional<SocketAddress> target = SocketAddress::of(address, port);
    if (!target)
        return EINVAL;
    const int fd = ::socket(target->family(), SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return errno;
    const int result = ::sendto(fd, "", 0, 0, target->get(), target->length()) < 0 ? errno : 0;
    ::close(fd);
    return result;
}

} // namespace velt
