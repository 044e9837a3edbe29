#pragma once

#include <QString>

namespace velt {

// The port of a service for a protocol ("TCP", "UDP"), as a signed 16-bit value in network byte
// order: from the system's services database when it lists the name ("finger"/"TCP" -> the bytes
// 0x00 0x4F), else the text read as a number ("8080"); -1 when it is neither (zero included).
qint16 GetServicePort(const QString& service, const QString& protocol);

// The same port in host order (79 for finger), or 0 when GetServicePort gives -1.
quint16 servicePortHostOrder(const QString& service, const QString& protocol);

// The standard service name of a TCP or UDP port ("http" for 80), or the empty text.
QString serviceNameForPort(quint16 port, const QString& protocol = QStringLiteral("tcp"));

} // namespace velt
