#include "net/local_addresses.h"

#include "core/app_info.h"
#include "net/sockets.h"
#include "platform/dialogs.h"

namespace velt {

namespace {
QStringList g_localAddresses{QString()};
}

QStringList chooseLocalAddresses(const QList<Ipv4InterfaceAddress>& interfaces) {
    QStringList chosen;
    QStringList loopback;
    for (const Ipv4InterfaceAddress& entry : interfaces) {
        if (!entry.up || entry.address.isEmpty())
            continue;
        QStringList& into = entry.loopback ? loopback : chosen;
        if (!into.contains(entry.address))
            into.append(entry.address);
    }
    if (chosen.isEmpty())
        chosen = loopback;
    if (chosen.isEmpty())
        chosen.append(QString());
    return chosen;
}

QStringList GetLocalAddresses() {
    StartSockets(); // cannot fail here; the pairing is kept all the same
    g_localAddresses = QStringList{QString()};
    int error = 0;
    const QList<Ipv4InterfaceAddress> interfaces = ipv4InterfaceAddresses(&error);
    if (error != 0) {
        dialogs().message(ProductName, QStringLiteral("Windows Sockets error ") + QString::number(error),
                          Dialogs::Icon::None);
        EndSockets();
        return g_localAddresses;
    }
    g_localAddresses = chooseLocalAddresses(interfaces);
    EndSockets();
    return g_localAddresses;
}

const QStringList& LocalAddresses() {
    return g_localAddresses;
}

} // namespace velt
