#pragma once

#include <QString>

namespace velt {

// The command line's messages share one style, as the classic tools write theirs: "veltnt-cli
// ping: unknown host 'x'". The engines' texts are the window's (title case, "Host not found.",
// "Must Specify A Hostname or IP Address!"); they pass through here on their way to standard error.
namespace message_style {

// A text that starts with a capital (the window's title case) in lower case except for what is a
// name: words in capitals or with a capital inside (DNS, IPv4, NetBIOS), and everything in quotes
// ('...' or "..."), which is what the user typed or a server sent. A text that does not start with
// a capital is written in this style already and keeps its words (and so its names: "Debian").
// Either way the closing full stop or exclamation mark goes; marks between sentences stay.
QString styled(const QString& text);

} // namespace message_style

} // namespace velt
