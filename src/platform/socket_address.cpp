#include "platform/socket_address.h"

#include <cstring>

#include <arpa/inet.h>
#include <net/if.h>
#include <netinet/in.h>

namespace velt {

std::optional<SocketAddress> SocketAddress::of(const IpAddress& address, quint16 port) {
    SocketAddress result;
    if (address.isV4()) {
        auto* in4 = reinterpret_cast<sockaddr_in*>(&result.m_storage);
        in4->sin_family = AF_INET;
        in4->sin_port = htons(port);
        std::memcpy(&in4->sin_addr, address.bytes().constData(), 4);
        result.m_length = sizeof(sockaddr_in);
        return result;
    }
    auto* in6 = reinterpret_cast<sockaddr_in6*>(&result.m_storage);
    in6->sin6_family = AF_INET6;
    in6->sin6_port = htons(port);
    std::memcpy(&in6->sin6_addr, address.bytes().constData(), 16);
    if (!address.zone().isEmpty()) {
        // A zone may be an interface name or its number, as ping and ssh take it.
        bool isNumber = false;
        const uint number = address.zone().toUInt(&isNumber);
        in6->sin6_scope_id = isNumber ? number : ::if_nametoindex(address.zone().toUtf8().constData());
        if (in6->sin6_scope_id == 0)
            return std::nullopt;
    }
    result.m_length = sizeof(sockaddr_in6);
    return result;
}

std::optional<SocketAddress> SocketAddress::fromSystem(const sockaddr* address, socklen_t length) {
    if (!address)
        return std::nullopt;
    if (address->sa_family == AF_INET && length >= static_cast<socklen_t>(sizeof(sockaddr_in))) {
        SocketAddress result;
        std::memcpy(&result.m_storage, address, sizeof(sockaddr_in));
        result.m_length = sizeof(sockaddr_in);
        return result;
    }
    if (address->sa_family == AF_INET6 && length >= static_cast<socklen_t>(sizeof(sockaddr_in6))) {
        SocketAddress result;
        std::memcpy(&result.m_storage, address, sizeof(sockaddr_in6));
        result.m_length = sizeof(sockaddr_in6);
        return result;
    }
    return std::nullopt;
}

quint16 SocketAddress::port() const {
    if (family() == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in*>(&m_storage)->sin_port);
    return ntohs(reinterpret_cast<const sockaddr_in6*>(&m_storage)->sin6_port);
}

void SocketAddress::setPort(quint16 port) {
    if (family() == AF_INET)
        reinterpret_cast<sockaddr_in*>(&m_storage)->sin_port = htons(port);
    else
        reinterpret_cast<sockaddr_in6*>(&m_storage)->sin6_port = htons(port);
}

bool SocketAddress::isOwnEndOf(int fd) const {
    sockaddr_storage local{};
    socklen_t length = sizeof local;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) != 0)
        return false;
    const std::optional<SocketAddress> mine = fromSystem(reinterpret_cast<const sockaddr*>(&local), length);
    return mine && mine->family() == family() && mine->port() == port() && mine->address().bytes() == address().bytes();
}

IpAddress SocketAddress::address() const {
    if (family() == AF_INET) {
        const auto* in4 = reinterpret_cast<const sockaddr_in*>(&m_storage);
        return *IpAddress::fromBytes(QByteArray(reinterpret_cast<const char*>(&in4->sin_addr), 4));
    }
    const auto* in6 = reinterpret_cast<const sockaddr_in6*>(&m_storage);
    QString zone;
    if (in6->sin6_scope_id != 0) {
        char name[IF_NAMESIZE] = {};
        zone =
            ::if_indextoname(in6->sin6_scope_id, name) ? QString::fromUtf8(name) : QString::number(in6->sin6_scope_id);
    }
    return IpAddress::fromBytes(QByteArray(reinterpret_cast<const char*>(&in6->sin6_addr), 16), zone)
        .value_or(IpAddress());
}

} // namespace velt
