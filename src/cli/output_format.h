#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

namespace velt {

// How the command line prints results: the page's plain-text report (as the window saves it), or
// one line per row for scripts.
// Text is for people: UTF-8, LF line ends, control characters from servers shown as text; the
// subcommands that stand in for a classic tool print its lines, the others their report.
enum class OutputFormat { Report, Text, Tsv, Csv, Json };

namespace output_format {

// "report", "text", "tsv", "csv" or "json"; nullopt for anything else.
std::optional<OutputFormat> parse(const QString& name);

// A column caption as a JSON key: lower case, every run of other characters one underscore
// ("IP Address" -> "ip_address", "Port Response" -> "port_response").
QString snakeCaseKey(const QString& caption);

// One row (or the caption row) as a line of its format, with its line end. Tab-separated fields
// escape backslash, tab, CR and LF as \\, \t, \r, \n so a row stays one line; comma-separated ones
// are quoted as RFC 4180 says (CR LF line end, quotes doubled, a field with a comma, quote or line
// break in quotes); JSON is one object per row, keyed by the captions in snake case. Missing
// values are empty texts. Control characters a server may have sent are shown, never passed to
// the terminal: "\x1b" in tsv and csv (csv keeps the line breaks and tabs of a quoted field),
// "\u001b" in JSON. The result is UTF-8.
QByteArray captionLine(OutputFormat format, const QStringList& captions);
QByteArray rowLine(OutputFormat format, const QStringList& captions, const QStringList& row);
// The same with typed values: in JSON an invalid QVariant is null, a bool true or false, a number
// a JSON number, anything else a string; the other formats write the values' texts (null as "").
QByteArray typedRowLine(OutputFormat format, const QStringList& captions, const QVariantList& row);

// The text format of a table for people: one header line of the captions, then a line per row,
// columns left-aligned two spaces apart, no trailing blanks, UTF-8 with LF. A value with line
// breaks goes on below in its own column; a tab is a blank; every other control character is
// shown as "\x1b". Nothing when there are no rows.
QByteArray alignedTable(const QStringList& captions, const QList<QStringList>& rows);

} // namespace output_format

} // namespace velt
