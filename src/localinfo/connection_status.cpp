#include "localinfo/connection_status.h"

#include "platform/system_facts.h"

namespace velt {

namespace {
constexpr int linkTypePpp = 512; // ARPHRD_PPP
}

ConnectionState connectionState(const SystemFacts& facts) {
    ConnectionState state;
    const std::optional<QString> routeInterface = facts.defaultRouteInterface();
    if (!routeInterface)
        return state;
    state.connected = true;
    state.flags |= ConnectionState::Configured;
    const bool ppp =
        facts.interfaceType(*routeInterface) == linkTypePpp || routeInterface->startsWith(QLatin1String("ppp"));
    state.flags |= ppp ? ConnectionState::Modem : ConnectionState::Lan;
    if (!facts.interfaceLinkUp(*routeInterface))
        state.flags |= ConnectionState::Offline;
    return state;
}

QString connectionStatusText(const ConnectionState& state) {
    return state.connected ? QStringLiteral("Online") : QStringLiteral("Offline");
}

QString connectionText(const ConnectionState& state) {
    if (!state.connected)
        return QStringLiteral("Not connected to the internet now.");
    QString text;
    if (state.flags & ConnectionState::Configured)
        text += QStringLiteral("You have a network connection configured.\r\n");
    if (state.flags & ConnectionState::Lan)
        text += QStringLiteral("The local system connects to the Internet via a LAN");
    text +=
        (state.flags & ConnectionState::Proxy) ? QStringLiteral(", and uses a proxy server. ") : QStringLiteral(".");
    if (state.flags & ConnectionState::Modem)
        text += QStringLiteral("The local system uses a modem to connect to the Internet. ");
    if (state.flags & ConnectionState::Offline)
        text += QStringLiteral("The connection is currently offline. ");
    if (state.flags & ConnectionState::ModemBusy)
        text += QStringLiteral("The local system's modem is busy with a non-Internet connection. ");
    return text;
}

QString upTimeText(qint64 milliseconds) {
    // A negative count cannot come from a 64-bit boot clock; treat it by its size as before.
    quint64 t = milliseconds < 0 ? 0ULL - static_cast<quint64>(milliseconds) : static_cast<quint64>(milliseconds);
    const quint64 days = t / 86'400'000;
    t %= 86'400'000;
    const quint64 hours = t / 3'600'000;
    t %= 3'600'000;
    const quint64 minutes = t / 60'000;
    t %= 60'000;
    const quint64 seconds = t / 1'000;
    return QStringLiteral("%1 Days, %2 Hours, %3 Minutes, %4 Seconds").arg(days).arg(hours).arg(minutes).arg(seconds);
}

} // namespace velt
