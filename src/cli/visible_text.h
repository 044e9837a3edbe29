#pragma once

#include <QByteArray>
#include <QString>

namespace velt {

// Text from a server (banners, whois and finger answers, quotes, DNS TXT and HINFO data, NetBIOS
// names) may carry escape sequences that move the cursor, retitle the terminal or hide lines. The
// command line shows such characters as text instead of sending them to the terminal.
namespace visible_text {

// Which layout characters of the text pass unchanged because the output format itself uses them.
enum class Layout {
    None,          // every control character is shown as an escape
    TabsAndBreaks, // TAB, LF and CR LF pass; a CR without its LF (it would overwrite the line) is shown
};

// True for a C0 control (U+0000..U+001F), DEL (U+007F) or a C1 control (U+0080..U+009F; a server's
// byte 0x80..0x9F, read one character per byte).
bool isControl(char16_t ch);

// The text with every control character the layout does not keep written as "\xNN" (two lower-case
// hex digits): ESC becomes "\x1b", CSI (0x9B) "\x9b". Everything else is unchanged.
QString shown(const QString& text, Layout layout);

// A JSON string literal (with its quotes) in which every control character, DEL and C1 included,
// is an escape ("\u001b", "\u009b"; "\n", "\t" ... for the usual ones), so no terminal that shows
// the JSON acts on them. Other characters are UTF-8 as they are.
QByteArray jsonString(const QString& text);

} // namespace visible_text

} // namespace velt
