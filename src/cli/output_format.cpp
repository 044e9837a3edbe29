#include "cli/output_format.h"

#include "cli/visible_text.h"

#include <algorithm>

namespace velt::output_format {

namespace {

QString tsvField(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (const QChar ch : value) {
        switch (ch.unicode()) {
        case u'\\':
            out += QStringLiteral("\\\\");
            break;
        case u'\t':
            out += QStringLiteral("\\t");
            break;
        case u'\r':
            out += QStringLiteral("\\r");
            break;
        case u'\n':
            out += QStringLiteral("\\n");
            break;
        default:
            out += visible_text::isControl(ch.unicode()) ? visible_text::shown(QString(ch), visible_text::Layout::None)
                                                         : QString(ch);
        }
    }
    return out;
}

QString csvField(const QString& raw) {
    // Line breaks and tabs belong to a quoted field; any other control character is shown.
    const QString value = visible_text::shown(raw, visible_text::Layout::TabsAndBreaks);
    const bool needsQuotes =
        value.contains(u',') || value.contains(u'"') || value.contains(u'\r') || value.contains(u'\n');
    if (!needsQuotes)
        return value;
    QString quoted = value;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QByteArray joined(OutputFormat format, const QStringList& fields, int count) {
    QStringList out;
    for (int i = 0; i < count; ++i)
        out.append(format == OutputFormat::Csv ? csvField(fields.value(i)) : tsvField(fields.value(i)));
    const QString separator = format == OutputFormat::Csv ? QStringLiteral(",") : QStringLiteral("\t");
    const QString lineEnd = format == OutputFormat::Csv ? QStringLiteral("\r\n") : QStringLiteral("\n");
    return (out.join(separator) + lineEnd).toUtf8();
}

// A table cell as the lines it takes: CR LF, LF and a lone CR each end a line.
QStringList cellLines(const QString& value) {
    QString text = value;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    text.replace(u'\t', u' ');
    QStringList lines = text.split(u'\n');
    for (QString& line : lines)
        line = visible_text::shown(line, visible_text::Layout::None);
    return lines;
}

} // namespace

std::optional<OutputFormat> parse(const QString& name) {
    if (name == QLatin1String("report"))
        return OutputFormat::Report;
    if (name == QLatin1String("text"))
        return OutputFormat::Text;
    if (name == QLatin1String("tsv"))
        return OutputFormat::Tsv;
    if (name == QLatin1String("csv"))
        return OutputFormat::Csv;
    if (name == QLatin1String("json"))
        return OutputFormat::Json;
    return std::nullopt;
}

QString snakeCaseKey(const QString& caption) {
    QString key;
    bool gap = false;
    for (const QChar ch : caption) {
        if (ch.isLetterOrNumber()) {
            if (gap && !key.isEmpty())
                key += u'_';
            key += ch.toLower();
            gap = false;
        } else {
            gap = true;
        }
    }
    return key;
}

QByteArray captionLine(OutputFormat format, const QStringList& captions) {
    switch (format) {
    case OutputFormat::Tsv:
    case OutputFormat::Csv:
        return joined(format, captions, static_cast<int>(captions.size()));
    case OutputFormat::Report:
    case OutputFormat::Text:
    case OutputFormat::Json:
        break;
    }
    return {};
}

QByteArray rowLine(OutputFormat format, const QStringList& captions, const QStringList& row) {
    switch (format) {
    case OutputFormat::Tsv:
    case OutputFormat::Csv:
        return joined(format, row, static_cast<int>(captions.size()));
    case OutputFormat::Json: {
        // Keys in the order of the columns (a QJsonObject would sort them).
        QByteArray line = "{";
        for (int i = 0; i < captions.size(); ++i) {
            if (i > 0)
                line += ',';
            line +=
                visible_text::jsonString(snakeCaseKey(captions.at(i))) + ':' + visible_text::jsonString(row.value(i));
        }
        return line + "}\n";
    }
    case OutputFormat::Report:
    case OutputFormat::Text:
        break;
    }
    return {};
}

QByteArray typedRowLine(OutputFormat format, const QStringList& captions, const QVariantList& row) {
    if (format != OutputFormat::Json) {
        QStringList texts;
        for (const QVariant& value : row)
            texts.append(value.isValid() ? value.toString() : QString());
        return rowLine(format, captions, texts);
    }
    QByteArray line = "{";
    for (int i = 0; i < captions.size(); ++i) {
        if (i > 0)
            line += ',';
        line += visible_text::jsonString(snakeCaseKey(captions.at(i))) + ':';
        const QVariant value = row.value(i);
        switch (value.typeId()) {
        case QMetaType::UnknownType:
            line += "null";
            break;
        case QMetaType::Bool:
            line += value.toBool() ? "true" : "false";
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            line += value.toString().toUtf8();
            break;
        case QMetaType::Double:
            line += QByteArray::number(value.toDouble(), 'g', 12);
            break;
        default:
            line += visible_text::jsonString(value.toString());
        }
    }
    return line + "}\n";
}

QByteArray alignedTable(const QStringList& captions, const QList<QStringList>& rows) {
    if (rows.isEmpty())
        return {};
    const qsizetype columns = captions.size();
    QList<QList<QStringList>> cells; // row, column, line
    QList<qsizetype> widths(columns, 0);
    auto measure = [&](const QStringList& row) {
        QList<QStringList> lines;
        for (qsizetype column = 0; column < columns; ++column) {
            lines.append(cellLines(row.value(column)));
            for (const QString& line : lines.constLast())
                widths[column] = std::max(widths[column], line.size());
        }
        cells.append(lines);
    };
    measure(captions);
    for (const QStringList& row : rows)
        measure(row);

    QString out;
    for (const QList<QStringList>& row : cells) {
        qsizetype height = 1;
        for (const QStringList& lines : row)
            height = std::max(height, lines.size());
        for (qsizetype index = 0; index < height; ++index) {
            QString line;
            for (qsizetype column = 0; column < columns; ++column) {
                if (column > 0)
                    line += QStringLiteral("  ");
                const QString part = row[column].value(index);
                line += column + 1 < columns ? part.leftJustified(widths[column]) : part;
            }
            while (line.endsWith(u' '))
                line.chop(1);
            out += line + u'\n';
        }
    }
    return out.toUtf8();
}

} // namespace velt::output_format
