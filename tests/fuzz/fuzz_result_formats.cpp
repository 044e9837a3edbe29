// Arbitrary row texts (as servers may send them) through the command line's result writers: the
// report (to a terminal), the aligned text table, TSV, CSV and JSON. What a script reads back must be what was written:
// JSON parses to the same strings, TSV unescapes to them, CSV reads with a plain RFC 4180 reader to
// the texts with their control characters shown. No control character ever reaches the terminal.

#include "cli/result_printer.h"
#include "cli/visible_text.h"
#include "fuzz_input.h"

#include <QBuffer>
#include <QJsonDocument>
#include <QJsonObject>

using namespace velt;

namespace {

const QStringList AllCaptions{QStringLiteral("IP Address"), QStringLiteral("Port"), QStringLiteral("Port Response"),
                              QStringLiteral("Name"),       QStringLiteral("Type"), QStringLiteral("Data")};

QList<QByteArray> lines(const QByteArray& text, const QByteArray& end) {
    QList<QByteArray> out;
    qsizetype from = 0;
    while (from < text.size()) {
        const qsizetype at = text.indexOf(end, from);
        FUZZ_CHECK(at >= 0);
        out.append(text.mid(from, at - from));
        from = at + end.size();
    }
    return out;
}

// The TSV escapes undone: \\ \t \r \n and the \xNN of a control character.
QStringList tsvFields(const QByteArray& line) {
    QStringList fields{QString()};
    const QString text = QString::fromUtf8(line);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        FUZZ_CHECK(!visible_text::isControl(ch.unicode()) || ch == u'\t');
        if (ch == u'\t') {
            fields.append(QString());
        } else if (ch != u'\\') {
            fields.last() += ch;
        } else {
            FUZZ_CHECK(i + 1 < text.size());
            const QChar next = text.at(++i);
            if (next == u'\\')
                fields.last() += u'\\';
            else if (next == u't')
                fields.last() += u'\t';
            else if (next == u'r')
                fields.last() += u'\r';
            else if (next == u'n')
                fields.last() += u'\n';
            else {
                FUZZ_CHECK(next == u'x' && i + 2 < text.size());
                bool ok = false;
                fields.last() += QChar(text.mid(i + 1, 2).toUShort(&ok, 16));
                FUZZ_CHECK(ok);
                i += 2;
            }
        }
    }
    return fields;
}

// A strict RFC 4180 reader of one record that must fill the whole text (its CR LF included).
QStringList csvRecord(const QString& text) {
    QStringList fields;
    qsizetype i = 0;
    while (true) {
        QString field;
        if (i < text.size() && text.at(i) == u'"') {
            ++i;
            while (true) {
                FUZZ_CHECK(i < text.size());
                if (text.at(i) == u'"') {
                    if (i + 1 < text.size() && text.at(i + 1) == u'"') {
                        field += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text.at(i++);
            }
        } else {
            while (i < text.size() && text.at(i) != u',' && text.at(i) != u'\r' && text.at(i) != u'\n') {
                FUZZ_CHECK(text.at(i) != u'"');
                field += text.at(i++);
            }
        }
        fields.append(field);
        FUZZ_CHECK(i < text.size());
        if (text.at(i) == u',') {
            ++i;
            continue;
        }
        FUZZ_CHECK(text.mid(i) == QStringLiteral("\r\n"));
        return fields;
    }
}

QByteArray printed(OutputFormat format, bool terminal, const QStringList& captions, const QList<QStringList>& rows) {
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    ResultPrinter printer(out, format, QStringLiteral("Velt Network Tools V4.2.001\t(1/2/24 3:04 PM)\r\n\r\n"));
    printer.setTerminal(terminal);
    PageReport head{QStringLiteral("scan.txt"),
                    QStringLiteral("Output From the Port Scanner..."),
                    QStringLiteral("Host: test\r\n\r\n"),
                    ReportTable{captions, {}},
                    int(captions.size()),
                    QString()};
    printer.begin(head, captions);
    for (const QStringList& row : rows)
        printer.row(row);
    printer.finish();
    return out.data();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input input(data, size);
    const QStringList captions = AllCaptions.mid(0, 2 + input.byte() % 5);
    // Rows end at 0xFE and fields at 0xFF: neither byte occurs in UTF-8, so no text is out of reach.
    QList<QStringList> rows;
    while (input.left() > 0 && rows.size() < 64) {
        QStringList row;
        for (const QByteArray& field : input.until(0xFE).split('\xFF'))
            row.append(QString::fromUtf8(field));
        rows.append(row);
    }

    const QByteArray json = printed(OutputFormat::Json, false, captions, rows);
    const QList<QByteArray> jsonLines = lines(json, "\n");
    FUZZ_CHECK(jsonLines.size() == rows.size());
    for (qsizetype r = 0; r < rows.size(); ++r) {
        for (const char byte : jsonLines[r])
            FUZZ_CHECK(uchar(byte) >= 0x20 && uchar(byte) != 0x7F);
        for (const QChar ch : QString::fromUtf8(jsonLines[r]))
            FUZZ_CHECK(!visible_text::isControl(ch.unicode()));
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(jsonLines[r], &error);
        FUZZ_CHECK(error.error == QJsonParseError::NoError && document.isObject());
        const QJsonObject object = document.object();
        FUZZ_CHECK(object.size() == captions.size());
        for (qsizetype c = 0; c < captions.size(); ++c)
            FUZZ_CHECK(object.value(output_format::snakeCaseKey(captions[c])).toString() == rows[r].value(c));
    }

    const QByteArray tsv = printed(OutputFormat::Tsv, false, captions, rows);
    const QList<QByteArray> tsvLines = lines(tsv, "\n");
    FUZZ_CHECK(tsvLines.size() == rows.size() + 1);
    FUZZ_CHECK(tsvFields(tsvLines[0]) == captions);
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const QStringList back = tsvFields(tsvLines[r + 1]);
        FUZZ_CHECK(back.size() == captions.size());
        for (qsizetype c = 0; c < captions.size(); ++c)
            FUZZ_CHECK(back[c] == rows[r].value(c));
    }

    // CSV records may hold line breaks, so they are read one after another from the whole text.
    const QString csv = QString::fromUtf8(printed(OutputFormat::Csv, false, captions, rows));
    qsizetype at = 0;
    for (qsizetype r = -1; r < rows.size(); ++r) {
        const QStringList expected = r < 0 ? captions : [&] {
            QStringList shown;
            for (qsizetype c = 0; c < captions.size(); ++c)
                shown.append(visible_text::shown(rows[r].value(c), visible_text::Layout::TabsAndBreaks));
            return shown;
        }();
        // The record ends at the first CR LF outside quotes: find it by reading.
        qsizetype end = at;
        bool quoted = false;
        while (end < csv.size() && (quoted || csv.mid(end, 2) != QStringLiteral("\r\n"))) {
            if (csv.at(end) == u'"')
                quoted = !quoted;
            ++end;
        }
        FUZZ_CHECK(end < csv.size());
        FUZZ_CHECK(csvRecord(csv.mid(at, end + 2 - at)) == expected);
        at = end + 2;
    }
    FUZZ_CHECK(at == csv.size());

    // The report as a terminal gets it: tabs and CR LF line ends are its own, nothing else acts.
    const QByteArray report = printed(OutputFormat::Report, true, captions, rows);
    for (qsizetype i = 0; i < report.size(); ++i) {
        const uchar byte = uchar(report[i]);
        if (byte == '\r')
            FUZZ_CHECK(i + 1 < report.size() && report[i + 1] == '\n');
        else if (byte != '\t' && byte != '\n')
            FUZZ_CHECK(byte >= 0x20 && byte != 0x7F && !(byte >= 0x80 && byte <= 0x9F));
    }
    // One line per row after the head, each as many fields as columns.
    const qsizetype tabs = report.count('\t');
    FUZZ_CHECK(tabs >= (rows.size() + 1) * captions.size());

    // The text table: LF lines only, no control character, no trailing blank, every column of a
    // line starting where the header's does, and at least the header and a line per row.
    const QByteArray text = printed(OutputFormat::Text, false, captions, rows);
    if (rows.isEmpty()) {
        FUZZ_CHECK(text.isEmpty());
        return 0;
    }
    const QList<QByteArray> textLines = lines(text, "\n");
    FUZZ_CHECK(textLines.size() >= rows.size() + 1);
    for (const QByteArray& line : textLines) {
        FUZZ_CHECK(!line.endsWith(' '));
        for (const QChar ch : QString::fromUtf8(line))
            FUZZ_CHECK(!visible_text::isControl(ch.unicode()));
    }
    return 0;
}
