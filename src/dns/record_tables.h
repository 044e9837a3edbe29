#pragma once

#include <QString>

namespace velt {

// Kept only until the main window stops calling it: the type and class tables are compile-time
// constants and need no filling any more.
void InitDnsTables();

// Mnemonic ("MX") and description ("Mail exchange") of a record type; empty for a number outside
// 0..255 or one without an entry.
QString TypeMnemonic(int type);
QString TypeDescription(int type);

// The same for record classes ("IN", "Internet").
QString ClassMnemonic(int dnsClass);
QString ClassDescription(int dnsClass);

} // namespace velt
