#pragma once

#include "net/ip_address.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace velt {

// IPv4 addresses travel as dotted text or as a signed 32-bit value holding the four bytes in
// network order (the first byte of the dotted form in the lowest memory byte); -1 is "no address".
inline constexpr qint32 NoAddress = -1;

// The dotted-address parser with the platform's inet_addr rules: one to four parts, each decimal,
// octal (leading 0) or hexadecimal (0x); trailing blanks allowed. 255.255.255.255 is the same
// value as "no address" and so counts as no address.
qint32 InetAddr(const QString& text);

// An address text as the tools that reach a host by its address take it: what InetAddr takes, as
// an IPv4 address, or else an IPv6 literal (brackets and a zone allowed); nullopt for anything else.
std::optional<IpAddress> toolAddress(const QString& text);

// The character code of each of the four characters (raw byte values 0..255), joined with ".".
QString AddressBytesToText(const QString& fourCharacters);
QString AddressBytesToText(const QByteArray& fourBytes);

// The dotted text of an address value (network order, as InetAddr gives it).
QString addressValueToText(qint32 address);

// The four bytes of an address value, first byte of the dotted form first.
QByteArray addressValueToBytes(qint32 address);
qint32 addressBytesToValue(const QByteArray& fourBytes);

// The text up to (not including) its first NUL character; the whole text when it has none.
QString TrimAtNul(const QString& text);

} // namespace velt
