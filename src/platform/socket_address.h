#pragma once

#include "net/ip_address.h"

#include <QtGlobal>

#include <optional>

#include <sys/socket.h>

namespace velt {

// The operating system's form of an address and port, for either family: what connect, sendto
// and bind take, and what recvfrom and getaddrinfo give back.
class SocketAddress {
public:
    // The address with its port; nullopt when the address names a zone that is no interface here.
    static std::optional<SocketAddress> of(const IpAddress& address, quint16 port = 0);
    // What the system gave; nullopt for a family other than IPv4 or IPv6 or a length too short.
    static std::optional<SocketAddress> fromSystem(const sockaddr* address, socklen_t length);

    const sockaddr* get() const { return reinterpret_cast<const sockaddr*>(&m_storage); }
    socklen_t length() const { return m_length; }
    int family() const { return m_storage.ss_family; }
    quint16 port() const;
    void setPort(quint16 port);
    // True when a connected socket's own end is this address and port: a connect to a port of this
    // machine in the ephemeral range may be given that very port as its source and "succeed" by
    // talking to itself (TCP simultaneous open), though nothing listens there.
    bool isOwnEndOf(int fd) const;
    // The address as the program keeps it; a link-local IPv6 address gets its interface as zone.
    IpAddress address() const;

private:
    SocketAddress() = default;

    sockaddr_storage m_storage{};
    socklen_t m_length = 0;
};

} // namespace velt
