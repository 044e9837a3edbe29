#include "platform/host_lookup.h"

#include "net/winsock_codes.h"
#include "platform/socket_address.h"

#include <arpa/inet.h>
#include <cerrno>
#include <climits>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace velt {

HostEntry lookupHostByName(const QString& host) {
    HostEntry entry;
    const QByteArray name = host.toUtf8();
    if (name.isEmpty() || name.contains('\0')) {
        entry.error = WSAHOST_NOT_FOUND;
        return entry;
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM; // one answer per address, not one per socket type
    hints.ai_flags = 0;
    addrinfo* list = nullptr;
    const int rc = ::getaddrinfo(name.constData(), nullptr, &hints, &list);
    if (rc != 0) {
        entry.error = winsockErrorFromResolver(rc, errno);
        return entry;
    }
    for (addrinfo* ai = list; ai; ai = ai->ai_next) {
        if (ai->ai_canonname && entry.name.isEmpty())
            entry.name = QString::fromUtf8(ai->ai_canonname);
        if (ai->ai_family != AF_INET || !ai->ai_addr)
            continue;
        const auto* sin = reinterpret_cast<const sockaddr_in*>(ai->ai_addr);
        const QByteArray bytes(reinterpret_cast<const char*>(&sin->sin_addr.s_addr), 4);
        if (!entry.addresses.contains(bytes))
            entry.addresses.append(bytes);
    }
    ::freeaddrinfo(list);
    if (entry.addresses.isEmpty())
        entry.error = WSANO_DATA;
    return entry;
}

HostAddresses lookupHostAddresses(const QString& host, AddressChoice choice) {
    HostAddresses result;
    auto wanted = [choice](const IpAddress& address) {
        return choice == AddressChoice::PreferV4 || address.isV4() == (choice == AddressChoice::V4Only);
    };
    if (const std::optional<IpAddress> literal = IpAddress::parse(host)) {
        if (wanted(*literal))
            result.addresses.append(*literal);
        else
            result.error = WSANO_DATA;
        return result;
    }
    const QByteArray name = host.toUtf8();
    if (name.isEmpty() || name.contains('\0')) {
        result.error = WSAHOST_NOT_FOUND;
        return result;
    }
    addrinfo hints{};
    hints.ai_family = choice == AddressChoice::V4Only   ? AF_INET
                      : choice == AddressChoice::V6Only ? AF_INET6
                                                        : AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM; // one answer per address, not one per socket type
    addrinfo* list = nullptr;
    const int rc = ::getaddrinfo(name.constData(), nullptr, &hints, &list);
    if (rc != 0) {
        result.error = winsockErrorFromResolver(rc, errno);
        return result;
    }
    // The resolver may put IPv6 first (RFC 6724); the IPv4 addresses go first all the same.
    QList<IpAddress> v6;
    for (addrinfo* ai = list; ai; ai = ai->ai_next) {
        const std::optional<SocketAddress> found = SocketAddress::fromSystem(ai->ai_addr, ai->ai_addrlen);
        if (!found)
            continue;
        const IpAddress address = found->address();
        QList<IpAddress>& into = address.isV4() ? result.addresses : v6;
        if (wanted(address) && !into.contains(address))
            into.append(address);
    }
    ::freeaddrinfo(list);
    result.addresses.append(v6);
    if (result.addresses.isEmpty())
        result.error = WSANO_DATA;
    return result;
}

HostEntry lookupHostByAddress(const IpAddress& address) {
    if (address.isV4())
        return lookupHostByAddress(address.bytes());
    HostEntry entry;
    const std::optional<SocketAddress> system = SocketAddress::of(address);
    if (!system) {
        entry.error = WSAHOST_NOT_FOUND;
        return entry;
    }
    char host[NI_MAXHOST] = {};
    const int rc = ::getnameinfo(system->get(), system->length(), host, sizeof host, nullptr, 0, NI_NAMEREQD);
    if (rc != 0) {
        entry.error = winsockErrorFromResolver(rc, errno);
        return entry;
    }
    entry.name = QString::fromUtf8(host);
    return entry;
}

HostEntry lookupHostByAddress(const QByteArray& address) {
    HostEntry entry;
    if (address.size() != 4) {
        entry.error = WSAEFAULT;
        return entry;
    }
    sockaddr_in sin{};
    sin.sin_family = AF_INET;
    std::memcpy(&sin.sin_addr.s_addr, address.constData(), 4);
    char host[NI_MAXHOST] = {};
    const int rc =
        ::getnameinfo(reinterpret_cast<const sockaddr*>(&sin), sizeof sin, host, sizeof host, nullptr, 0, NI_NAMEREQD);
    if (rc != 0) {
        entry.error = winsockErrorFromResolver(rc, errno);
        return entry;
    }
    entry.name = QString::fromUtf8(host);
    entry.addresses.append(address);
    return entry;
}

QString localHostName(int* error) {
    char buffer[256] = {};
    if (::gethostname(buffer, sizeof buffer - 1) != 0) {
        if (error)
            *error = winsockErrorFromErrno(errno);
        return {};
    }
    if (error)
        *error = 0;
    return QString::fromUtf8(buffer);
}

} // namespace velt
