#include "platform/ipv6_interfaces.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace velt {

QList<Ipv6InterfaceAddress> ipv6InterfaceAddresses() {
    QList<Ipv6InterfaceAddress> result;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return result;
    for (ifaddrs* ifa = list; ifa; ifa = ifa->ifa_next) {
        if (!ifa->ifa_addr || ifa->ifa_addr->sa_family != AF_INET6)
            continue;
        const auto* sin6 = reinterpret_cast<const sockaddr_in6*>(ifa->ifa_addr);
        const QString name = QString::fromUtf8(ifa->ifa_name);
        const QByteArray bytes(reinterpret_cast<const char*>(&sin6->sin6_addr), 16);
        const std::optional<IpAddress> address =
            IpAddress::fromBytes(bytes, sin6->sin6_scope_id != 0 ? name : QString());
        if (!address)
            continue; // an interface name no zone can carry
        result.append({name, *address, (ifa->ifa_flags & IFF_UP) != 0, (ifa->ifa_flags & IFF_LOOPBACK) != 0});
    }
    ::freeifaddrs(list);
    return result;
}

} // namespace velt
