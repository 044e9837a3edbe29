#include "cli/visible_text.h"

namespace velt::visible_text {

namespace {

void appendHexEscape(QString& out, const char* prefix, char16_t ch, int digits) {
    out += QLatin1String(prefix);
    out += QStringLiteral("%1").arg(uint(ch), digits, 16, QLatin1Char('0'));
}

} // namespace

bool isControl(char16_t ch) {
    return ch < 0x20 || ch == 0x7F || (ch >= 0x80 && ch <= 0x9F);
}

QString shown(const QString& text, Layout layout) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t ch = text.at(i).unicode();
        if (!isControl(ch)) {
            out += QChar(ch);
            continue;
        }
        if (layout == Layout::TabsAndBreaks) {
            const bool crlf = ch == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n';
            if (ch == u'\t' || ch == u'\n' || crlf) {
                out += QChar(ch);
                continue;
            }
        }
        appendHexEscape(out, "\\x", ch, 2);
    }
    return out;
}

QByteArray jsonString(const QString& text) {
    QString out;
    out.reserve(text.size() + 2);
    out += u'"';
    for (const QChar qch : text) {
        const char16_t ch = qch.unicode();
        switch (ch) {
        case u'"':
            out += QStringLiteral("\\\"");
            continue;
        case u'\\':
            out += QStringLiteral("\\\\");
            continue;
        case u'\n':
            out += QStringLiteral("\\n");
            continue;
        case u'\r':
            out += QStringLiteral("\\r");
            continue;
        case u'\t':
            out += QStringLiteral("\\t");
            continue;
        case u'\b':
            out += QStringLiteral("\\b");
            continue;
        case u'\f':
            out += QStringLiteral("\\f");
            continue;
        default:
            break;
        }
        if (isControl(ch))
            appendHexEscape(out, "\\u", ch, 4);
        else
            out += qch;
    }
    out += u'"';
    return out.toUtf8();
}

} // namespace velt::visible_text
