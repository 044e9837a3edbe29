#pragma once

#include <QString>

namespace velt {

// A finger address "user@host" taken apart: everything before the first "@" is the user, the rest
// (a later "@" included) the host, each trimmed of blanks. Valid unless there is no "@" or it
// comes first; a host may be empty ("user@").
struct FingerAddress {
    bool valid = false;
    QString user;
    QString host;

    static FingerAddress parse(const QString& text);
};

// The example address of the format message and the input box's tool tip.
inline const QString FingerExampleAddress = QStringLiteral("user@example.org");

// The two lines shown instead of a lookup when the address is badly formed.
QString FingerFormatMessage();

} // namespace velt
