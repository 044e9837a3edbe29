#include "dns/dns_address_converter.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>

namespace velt {

QString DnsAddressConverter::AddressToText(quint32 address) const {
    in_addr a{};
    a.s_addr = address;
    char buffer[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &a, buffer, sizeof buffer);
    return QString::fromLatin1(buffer);
}

quint32 DnsAddressConverter::TextToAddress(const QString& text) const {
    in_addr a{};
    if (inet_pton(AF_INET, text.toLatin1().constData(), &a) != 1)
        return 0;
    return a.s_addr;
}

quint32 DnsAddressConverter::ResolveAddress(const QString& text) const {
    if (text.isEmpty())
        return 0;
    if (const quint32 dotted = TextToAddress(text))
        return dotted;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(text.toUtf8().constData(), nullptr, &hints, &found) != 0 || !found)
        return 0;
    quint32 address = 0;
    for (const addrinfo* ai = found; ai; ai = ai->ai_next) {
        if (ai->ai_family == AF_INET && ai->ai_addrlen >= sizeof(sockaddr_in)) {
            address = reinterpret_cast<const sockaddr_in*>(ai->ai_addr)->sin_addr.s_addr;
            break;
        }
    }
    freeaddrinfo(found);
    return address;
}

QString DnsAddressConverter::LookupHostName(quint32 address) const {
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = address;
    char host[NI_MAXHOST] = {};
    if (getnameinfo(reinterpret_cast<const sockaddr*>(&sa), sizeof sa, host, sizeof host, nullptr, 0, NI_NAMEREQD) == 0)
        return QString::fromUtf8(host);
    return reverseZoneName(address);
}

QString DnsAddressConverter::reverseZoneName(quint32 address) {
    const auto* b = reinterpret_cast<const uchar*>(&address);
    return QStringLiteral("%1.%2.%3.%4.in-addr.arpa").arg(b[3]).arg(b[2]).arg(b[1]).arg(b[0]);
}

} // namespace velt
