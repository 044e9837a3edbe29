#include "platform/service_database.h"

#include <arpa/inet.h>
#include <netdb.h>

namespace velt {

std::optional<quint16> servicePortByName(const QString& service, const QString& protocol) {
    const QByteArray name = service.toUtf8();
    const QByteArray proto = protocol.toLower().toUtf8();
    if (name.isEmpty() || name.contains('\0'))
        return std::nullopt;
    servent entry{};
    servent* found = nullptr;
    char buffer[4096];
    if (::getservbyname_r(name.constData(), proto.isEmpty() ? nullptr : proto.constData(), &entry, buffer,
                          sizeof buffer, &found) != 0 ||
        !found)
        return std::nullopt;
    return ntohs(static_cast<quint16>(found->s_port));
}

QString serviceNameByPort(quint16 port, const QString& protocol) {
    const QByteArray proto = protocol.toLower().toUtf8();
    servent entry{};
    servent* found = nullptr;
    char buffer[4096];
    if (::getservbyport_r(static_cast<int>(htons(port)), proto.isEmpty() ? nullptr : proto.constData(), &entry, buffer,
                          sizeof buffer, &found) != 0 ||
        !found || !found->s_name)
        return {};
    return QString::fromUtf8(found->s_name);
}

} // namespace velt
