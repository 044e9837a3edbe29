#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace velt {

// The 50-byte NetBIOS name-service node-status request for the name "*", transaction id 12345.
QByteArray nodeStatusRequest();

// The bytes as two upper-case hexadecimal digits each, joined with "-".
QString HexBytes(const QByteArray& bytes);

// The name table of a node-status reply as fixed-column text (name in column 1, type in 22,
// status in 34), ending with the adapter's MAC address. Nothing when the reply is shorter than
// its own count of names needs.
std::optional<QString> NameTableText(const QByteArray& reply);

} // namespace velt
