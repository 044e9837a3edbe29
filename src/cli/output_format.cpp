#include "cli/output_format.h"

#include "cli/visible_text.h"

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

} // namespace velt::output_format
