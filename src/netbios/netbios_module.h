#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace velt {

// The 50-byte NetBIOS name-service node-status request for the name "*" with the given
// transaction id. Each request gets a fresh random id, so that a reply can be told from a forged
// or stale datagram.
QByteArray nodeStatusRequest(quint16 transactionId);

// Whether a datagram answers the request with that transaction id: the id matches, the response
// bit is set, it holds an answer and that answer is a node-status record. Anything else is no
// reply of ours and is ignored.
bool isNodeStatusReply(const QByteArray& datagram, quint16 transactionId);

// The bytes as two upper-case hexadecimal digits each, joined with "-".
QString HexBytes(const QByteArray& bytes);

// The name table of a node-status reply as fixed-column text (name in column 1, type in 22,
// status in 34), ending with the adapter's MAC address. Nothing when the reply is shorter than
// its own count of names needs.
std::optional<QString> NameTableText(const QByteArray& reply);

} // namespace velt
