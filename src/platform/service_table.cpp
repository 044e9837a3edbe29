#include "platform/service_table.h"

#include <arpa/inet.h>
#include <mutex>
#include <netdb.h>

namespace velt {

QHash<quint16, QString> serviceNamesByPort(const QString& protocol) {
    // The services database's walk keeps one cursor for the whole process.
    static std::mutex walk;
    std::lock_guard lock(walk);
    QHash<quint16, QString> names;
    const QByteArray wanted = protocol.toLower().toLatin1();
    ::setservent(0);
    while (const servent* entry = ::getservent()) {
        if (wanted != entry->s_proto)
            continue;
        const quint16 port = ntohs(static_cast<quint16>(entry->s_port));
        if (!names.contains(port))
            names.insert(port, QString::fromLatin1(entry->s_name));
    }
    ::endservent();
    return names;
}

} // namespace velt
