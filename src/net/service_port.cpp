#include "net/service_port.h"

#include "platform/service_database.h"

#include <arpa/inet.h>

namespace velt {

qint16 GetServicePort(const QString& service, const QString& protocol) {
    if (const auto port = servicePortByName(service, protocol))
        return static_cast<qint16>(htons(*port));
    // Not a service name: the text may be the port number itself (the leading number counts, as
    // the platform's string-to-number reading does).
    bool ok = false;
    const qint64 number = service.trimmed().toLongLong(&ok);
    if (!ok || number == 0)
        return -1;
    return static_cast<qint16>(htons(static_cast<quint16>(number)));
}

quint16 servicePortHostOrder(const QString& service, const QString& protocol) {
    const qint16 port = GetServicePort(service, protocol);
    return port == -1 ? 0 : ntohs(static_cast<quint16>(port));
}

QString serviceNameForPort(quint16 port, const QString& protocol) {
    return serviceNameByPort(port, protocol);
}

} // namespace velt
