#include "platform/ipv4_interfaces.h"

#include "net/winsock_codes.h"

#include <arpa/inet.h>
#include <cerrno>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace velt {

QList<Ipv4InterfaceAddress> ipv4InterfaceAddresses(int* error) {
    QList<Ipv4InterfaceAddress> result;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) {
        if (error)
            *error = winsockErrorFromErrno(errno);
        return result;
    }
    for (ifaddrs* ifa = list; ifa; ifa = ifa->ifa_next) {
        if (!ifa->ifa_addr || ifa->ifa_addr->sa_family != AF_INET)
            continue;
        const auto* sin = reinterpret_cast<const sockaddr_in*>(ifa->ifa_addr);
        char text[INET_ADDRSTRLEN] = {};
        ::inet_ntop(AF_INET, &sin->sin_addr, text, sizeof text);
        Ipv4InterfaceAddress entry;
        entry.interfaceName = QString::fromUtf8(ifa->ifa_name);
        entry.address = QString::fromLatin1(text);
        entry.up = (ifa->ifa_flags & IFF_UP) != 0;
        entry.loopback = (ifa->ifa_flags & IFF_LOOPBACK) != 0;
        entry.noArp = (ifa->ifa_flags & (IFF_NOARP | IFF_POINTOPOINT)) != 0;
        if (ifa->ifa_netmask && ifa->ifa_netmask->sa_family == AF_INET) {
            const auto* mask = reinterpret_cast<const sockaddr_in*>(ifa->ifa_netmask);
            char maskText[INET_ADDRSTRLEN] = {};
            ::inet_ntop(AF_INET, &mask->sin_addr, maskText, sizeof maskText);
            entry.netmask = QString::fromLatin1(maskText);
        }
        result.append(entry);
    }
    ::freeifaddrs(list);
    if (error)
        *error = 0;
    return result;
}

} // namespace velt
