#pragma once

#include "core/app_info.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velt {

// The rows of a result list as plain text: column captions, and per row its main text followed by
// its sub-column texts.
struct ReportTable {
    QStringList captions;
    QList<QStringList> rows;
};

// What a page puts into its report; the layout of the file is the same for every page.
struct PageReport {
    QString fileName;   // the page's report name, used in the error message ("ping.txt")
    QString title;      // "Output From the Ping Utility..."
    QString parameters; // the parameter lines, with their CR LF line ends
    std::optional<ReportTable> table;
    int columns = 0; // how many columns of the table are written
    QString body;    // the page's result text, for pages without a table
};

inline const QString ReportEndLine = QStringLiteral("##################### END OF REPORT #####################");

// "Velt Network Tools V4.2.001" TAB "(date time)" CR LF CR LF, in the short formats of the locale.
QString reportHeaderLine(const AppVersion& version, const QDateTime& when, const QLocale& locale);

// Caption line and one line per row, every line ending in TAB CR LF: the first `columns` captions,
// each row's main text and its first `columns` - 1 sub-column texts (missing ones as empty texts).
QString reportTableText(const ReportTable& table, int columns);

// The whole report: header, title, parameters and body (or table).
QString reportText(const PageReport& report, const QString& headerLine);

// The file as written: the report, CR LF, an empty line and the closing line. Single-byte text;
// a character that has no single byte (outside Latin-1) is written as "?".
QByteArray reportFileBytes(const QString& reportText);

} // namespace velt
