#pragma once

#include <QString>
#include <QStringList>

namespace velt {

// A server's answer (read one character per byte, CR LF or LF lines) as the lines of the text
// format: bytes that form valid UTF-8 read as UTF-8 (most registries send it), anything else as
// Latin-1; tabs expanded to the terminal's stops of eight, so that ResultPrinter::line, which shows
// every control character as text, keeps the server's columns. The final line end makes no empty
// line of its own.
namespace answer_lines {

QStringList split(const QString& answer);

} // namespace answer_lines

} // namespace velt
