#include "cli/result_printer.h"

#include "cli/visible_text.h"

namespace velt {

QByteArray reportBytes(const QString& text) {
    static const qsizetype closingSize = reportFileBytes(QString()).size();
    QByteArray bytes = reportFileBytes(text);
    bytes.chop(closingSize);
    return bytes;
}

QByteArray ResultPrinter::report(const QString& text) const {
    return reportBytes(m_terminal ? visible_text::shown(text, visible_text::Layout::TabsAndBreaks) : text);
}

void ResultPrinter::line(const QString& text) {
    write((visible_text::shown(text, visible_text::Layout::None) + u'\n').toUtf8());
}

void ResultPrinter::answer(const QString& text) {
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (!lines.isEmpty() && !lines.endsWith(u'\n'))
        lines += u'\n';
    write(visible_text::shown(lines, visible_text::Layout::TabsAndBreaks).toUtf8());
}

void ResultPrinter::typedRow(const QVariantList& values) {
    if (m_format == OutputFormat::Text) {
        QStringList texts;
        for (const QVariant& value : values)
            texts.append(value.isValid() ? value.toString() : QString());
        row(texts);
        return;
    }
    ++m_rows;
    write(output_format::typedRowLine(m_format, m_captions, values));
}

void ResultPrinter::clearScreen() {
    if (m_terminal)
        write("\x1b[H\x1b[2J");
}

void ResultPrinter::write(const QByteArray& bytes) {
    if (bytes.isEmpty())
        return;
    // The device is unbuffered (standard output), so a long scan shows its rows at once, also
    // through a pipe.
    m_out.write(bytes);
}

void ResultPrinter::begin(const PageReport& head, const QStringList& captions) {
    m_head = head;
    m_captions = captions;
    m_begun = true;
    m_finished = false;
    if (printsReport()) {
        if (m_head.table) {
            PageReport empty = m_head;
            empty.table->rows.clear();
            write(report(reportText(empty, m_headerLine)));
            m_reportOpen = true;
        }
        return;
    }
    if (m_format == OutputFormat::Text) {
        m_textRows.clear();
        return;
    }
    // Several reports in one run (a DNS batch) share one caption line in the script formats.
    if (!m_captionsWritten)
        write(output_format::captionLine(m_format, m_captions));
    m_captionsWritten = true;
}

void ResultPrinter::row(const QStringList& values) {
    ++m_rows;
    if (printsReport()) {
        if (!m_head.table)
            return;
        // The row's line from the same table formatter, without the caption line before it.
        const ReportTable captionsOnly{m_head.table->captions, {}};
        const ReportTable one{m_head.table->captions, {values}};
        const QString captionText = reportTableText(captionsOnly, m_head.columns);
        write(report(reportTableText(one, m_head.columns).mid(captionText.size())));
        return;
    }
    if (m_format == OutputFormat::Text) {
        m_textRows.append(values);
        return;
    }
    write(output_format::rowLine(m_format, m_captions, values));
}

void ResultPrinter::body(const PageReport& report, const QStringList& values) {
    if (printsReport()) {
        m_head = report;
        write(this->report(reportText(report, m_headerLine)));
        m_reportOpen = true;
        ++m_rows;
        return;
    }
    row(values);
}

void ResultPrinter::finish() {
    if (m_finished || !m_begun)
        return;
    m_finished = true;
    // A page without a table whose run failed printed no report, so there is nothing to close.
    if (printsReport() && m_reportOpen)
        write(reportFileBytes(QString()));
    m_reportOpen = false;
    if (m_format == OutputFormat::Text) {
        write(output_format::alignedTable(m_captions, m_textRows));
        m_textRows.clear();
    }
}

} // namespace velt
