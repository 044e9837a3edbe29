#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

namespace velt {

// Received bytes become text one character per byte through the Windows-1252 code page, the
// page the program's users and the records' authors expect. Code points the page leaves unset
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) come back as their Latin-1 control code.
QChar windows1252Char(uchar byte);
QString windows1252Text(const QByteArray& bytes);

} // namespace velt
