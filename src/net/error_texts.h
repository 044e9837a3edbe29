#pragma once

#include <QString>

namespace velt {

// The text of a Windows Sockets error code (10004 "Interrupted system call." ... 11004 "Valid name,
// no data record of requested type."); the empty text for a code the table lacks, 0 included.
QString SocketErrorText(qint32 code);

// The text of an error code reported by the DNS resolver component ("Timed out", "Host not
// found" ...); any other code gives "Unknown error: " and the code in decimal.
QString QueryErrorText(qint32 code);

} // namespace velt
