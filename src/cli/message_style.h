#pragma once

#include <QString>

namespace velt {

// The command line's messages share one style, as the classic tools write theirs: "veltnt-cli
// ping: unknown host 'x'". The engines' texts are the window's (title case, "Host not found.",
// "Must Specify A Hostname or IP Address!"); they pass through here on their way to standard error.
namespace message_style {

// The text in lower case except for what is a name: words in capitals or with a capital inside
// (DNS, IPv4, NetBIOS), and everything in quotes ('...' or "..."), which is what the user typed or
// a server sent. The closing full stop or exclamation mark goes; marks between sentences stay.
QString styled(const QString& text);

} // namespace message_style

} // namespace velt
