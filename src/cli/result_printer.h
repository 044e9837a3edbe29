#pragma once

#include "cli/output_format.h"
#include "reports/report_text.h"

#include <QIODevice>

namespace velt {

// Prints a tool's results as they arrive. For the report format the text is the very report the
// window saves for the page (same formatter, same bytes), written in pieces: the head with the
// caption line first, each row as it comes, the closing lines at the end. Pages without a table
// print their report whole at the end. The text format gathers the rows and prints them as one
// aligned table at the end (its columns need every row's width), unless the subcommand prints
// lines of its own. The other formats print a caption line (tsv, csv) and one line per row; pages
// without a table give one row of their own captions.
class ResultPrinter {
public:
    ResultPrinter(QIODevice& out, OutputFormat format, QString headerLine)
        : m_out(out), m_format(format), m_headerLine(std::move(headerLine)) {}

    // The page's report with its parameters and (for table pages) its captions; rows are added
    // by row(). `captions` are those every row of the script formats carries (all columns, also
    // those the report leaves out).
    void begin(const PageReport& head, const QStringList& captions);
    void row(const QStringList& values);
    // A row with typed values (numbers, booleans, null) for the script formats.
    void typedRow(const QVariantList& values);
    // One line of a classic tool's own output (text format): UTF-8 with LF, every control
    // character shown as text.
    void line(const QString& text);
    // A server's answer printed as it came (text format), as finger(1) prints one: UTF-8 with LF
    // line ends, tabs kept, every other control character shown as text.
    void answer(const QString& text);
    // For pages without a table: the report whole, and the fields for the script formats.
    void body(const PageReport& report, const QStringList& values);
    // The closing lines of the report. begin() may then start the next report of the same run.
    void finish();

    OutputFormat format() const { return m_format; }
    // The page's report, in its own bytes.
    bool printsReport() const { return m_format == OutputFormat::Report; }
    // Standard output is a terminal: the report format then shows control characters from servers
    // as "\x1b" (keeping its own tabs and CR LF line ends) instead of writing their bytes.
    void setTerminal(bool terminal) { m_terminal = terminal; }
    bool terminal() const { return m_terminal; }
    // Before a table redrawn in place: on a terminal the cursor goes home and the screen is cleared;
    // anywhere else nothing is written, so a pipe gets only rows.
    void clearScreen();
    int rowCount() const { return m_rows; }

private:
    void write(const QByteArray& bytes);
    QByteArray report(const QString& text) const;

    QIODevice& m_out;
    OutputFormat m_format;
    QString m_headerLine;
    PageReport m_head;
    QStringList m_captions;
    QList<QStringList> m_textRows; // the text format's table, printed at finish()
    int m_rows = 0;
    bool m_begun = false;
    bool m_finished = false;
    bool m_captionsWritten = false;
    bool m_reportOpen = false; // a report's head is out and its closing lines are not
    bool m_terminal = false;
};

// The report text as single-byte bytes, exactly as reportFileBytes writes them, without the closing
// lines it appends.
QByteArray reportBytes(const QString& text);

} // namespace velt
