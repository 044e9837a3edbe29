#pragma once

#include <QString>

#include <optional>

namespace velt {

// The system's services database (/etc/services through NSS).

// The port of a named service for a protocol ("tcp", "udp"; any case), in host order.
std::optional<quint16> servicePortByName(const QString& service, const QString& protocol);

// The standard name of the service on a port (host order), or the empty text when there is none.
QString serviceNameByPort(quint16 port, const QString& protocol);

} // namespace velt
