#include "reports/report_text.h"

#include <QLocale>

namespace velt {

namespace {
const QString CrLf = QStringLiteral("\r\n");
const QString Tab = QStringLiteral("\t");
} // namespace

QString reportHeaderLine(const AppVersion& version, const QDateTime& when, const QLocale& locale) {
    return QStringLiteral("%1 V%2.%3.%4")
               .arg(ProductName)
               .arg(version.major)
               .arg(version.minor)
               .arg(version.revision, 3, 10, QChar(u'0')) +
           Tab + QStringLiteral("(") + locale.toString(when.date(), QLocale::ShortFormat) + QStringLiteral(" ") +
           locale.toString(when.time(), QLocale::ShortFormat) + QStringLiteral(")") + CrLf + CrLf;
}

QString reportTableText(const ReportTable& table, int columns) {
    QString text;
    for (int c = 0; c < columns; ++c)
        text += table.captions.value(c) + Tab;
    text += CrLf;
    for (const QStringList& row : table.rows) {
        for (int c = 0; c < columns; ++c)
            text += row.value(c) + Tab;
        text += CrLf;
    }
    return text;
}

QString reportText(const PageReport& report, const QString& headerLine) {
    QString text = headerLine + report.title + CrLf + CrLf + report.parameters;
    if (report.table)
        text += reportTableText(*report.table, report.columns);
    else
        text += report.body;
    return text;
}

QByteArray reportFileBytes(const QString& reportText) {
    const QString whole = reportText + CrLf + CrLf + ReportEndLine + CrLf;
    QByteArray bytes;
    bytes.reserve(whole.size());
    for (const QChar ch : whole)
        bytes.append(ch.unicode() <= 0xFF ? static_cast<char>(ch.unicode()) : '?');
    return bytes;
}

} // namespace velt
