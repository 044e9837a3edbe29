#pragma once

#include <QString>

namespace velt {

// Mnemonic ("MX") and description ("Mail exchange") of a record type; empty for a number outside
// 0..255 or one without an entry.
QString TypeMnemonic(int type);
QString TypeDescription(int type);

// A record type as a mnemonic ("MX", any case) or a number 0..65535; -1 when it is neither.
int TypeFromText(const QString& text);

// The same for record classes ("IN", "Internet").
QString ClassMnemonic(int dnsClass);
QString ClassDescription(int dnsClass);

} // namespace velt
