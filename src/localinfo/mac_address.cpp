#include "localinfo/mac_address.h"

#include "platform/system_facts.h"

namespace velt {

namespace {

QString interfaceOf(const QString& address, const QList<Ipv4InterfaceAddress>& interfaces) {
    for (const Ipv4InterfaceAddress& entry : interfaces)
        if (entry.address == address)
            return entry.interfaceName;
    // The whole 127/8 block is the loopback interface's, whichever of it is configured.
    if (address.startsWith(QLatin1String("127.")))
        for (const Ipv4InterfaceAddress& entry : interfaces)
            if (entry.address.startsWith(QLatin1String("127.")))
                return entry.interfaceName;
    return {};
}

} // namespace

QString adapterAddressList(const QStringList& localAddresses, const QList<Ipv4InterfaceAddress>& interfaces,
                           const SystemFacts& facts) {
    QString text;
    for (const QString& address : localAddresses) {
        if (address.isEmpty())
            continue;
        const QString interfaceName = interfaceOf(address, interfaces);
        if (!interfaceName.isEmpty())
            text += facts.macAddress(interfaceName);
        text += QLatin1Char('|');
    }
    return text;
}

} // namespace velt
