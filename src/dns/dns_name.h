#pragma once

#include <QByteArray>
#include <QString>

namespace velt {

// Reads one uncompressed wire-format name at `pos` of `data` and moves `pos` past it. The text
// has no trailing dot ("." for the root name); dots, blanks and other special bytes inside a label
// are escaped the way zone files write them (\. and \032), so a name reads as dig shows it.
// False, with `pos` unchanged, when the name runs past the end, is compressed or is too long.
bool readDnsName(const QByteArray& data, qsizetype& pos, QString& text);

} // namespace velt
