#pragma once

#include <QByteArray>
#include <QString>

namespace velt {

// The text the scan sends to every open port, hoping that whatever listens answers something
// telling: "GET index.html", "USER fake", "FINGER fake", each ended by CR LF.
inline const QByteArray PortProbeText = QByteArrayLiteral("GET index.html\r\nUSER fake\r\nFINGER fake\r\n");

// Ports where network printers take raw print jobs (9100-9107): whatever arrives there is printed,
// so a probe would print a page. The scan only reads what such a port says by itself.
inline constexpr bool isRawPrintPort(int port) {
    return port >= 9100 && port <= 9107;
}

// Most bytes read from one open port.
inline constexpr int PortAnswerLimit = 2500;

// The "Port Response" text of an open port's answer: a service name guessed from words in the
// answer (with a vendor in brackets for some), " - Data: " and the answer unchanged; or
// "Unknown Service - Data: " and the answer. Bytes become characters one for one (Latin-1), so a
// byte above 127 keeps its value.
//
// The rules in order, the first match decides:
//  0. the answer starts with "GET index.html" (our own probe echoed) -> "ECHO Deamon"
//  1. "FTP" (exact case)                      -> "FTP Deamon", " (Serv-U)" if "Serv-U" occurs
//  2. upper case holds "HTTP" or "HTML"       -> "HTTP Deamon", " (Microsoft)" / else " (Apache)"
//  3. upper case holds "MAIL"                 -> "MAIL Deamon", " (Microsoft)"
//  4. upper case holds "IMAP"                 -> "IMAP Deamon", " (Microsoft)"
//  5. upper case holds "NNTP"                 -> "NNTP Deamon", " (Microsoft)"
//  6. upper case holds "NOTICE AUTH", or the exact IRC throttle text -> "IRC Deamon"
// Vendor words are matched in exact case.
QString identifyService(const QByteArray& answer);

} // namespace velt
