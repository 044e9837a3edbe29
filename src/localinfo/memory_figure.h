#pragma once

#include <QString>

namespace velt {

// A memory figure of the report: whole kibibytes, grouped by threes with the thousands separator
// (no leading zeros, nothing at all for 0), followed directly by "K". 268,435,456 bytes give
// "262,144K".
QString memoryFigureText(quint64 bytes, const QString& groupSeparator);

// The same with the thousands separator of the user's locale.
QString memoryFigureText(quint64 bytes);

} // namespace velt
