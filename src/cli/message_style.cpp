#include "cli/message_style.h"

namespace velt::message_style {

namespace {

// A word of a capital and lower-case letters only ("Could", "A"): a sentence word in title case.
// Anything else is kept: "DNS", "IPv4", "NetBIOS", "10061", "Winsock2".
bool titleCaseWord(QStringView word) {
    if (word.isEmpty() || !word.front().isUpper())
        return false;
    for (qsizetype i = 1; i < word.size(); ++i) {
        if (!word[i].isLower())
            return false;
    }
    return true;
}

} // namespace

QString styled(const QString& text) {
    QString out = text.trimmed();
    while (out.endsWith(u'.') || out.endsWith(u'!'))
        out.chop(1);
    if (out.isEmpty() || !out.front().isUpper())
        return out;
    QChar quote;
    qsizetype index = 0;
    while (index < out.size()) {
        const QChar ch = out.at(index);
        if (!quote.isNull()) {
            if (ch == quote)
                quote = QChar();
            ++index;
            continue;
        }
        // A quote opens at the start of a word only, so "can't" holds no quote.
        if ((ch == u'\'' || ch == u'"') && (index == 0 || !out.at(index - 1).isLetterOrNumber())) {
            quote = ch;
            ++index;
            continue;
        }
        if (!ch.isLetter()) {
            ++index;
            continue;
        }
        qsizetype end = index;
        while (end < out.size() && out.at(end).isLetterOrNumber())
            ++end;
        // A capital alone is an article only before another word ("A Hostname"); "A, MX" names a
        // record type.
        const bool article = end + 1 < out.size() && out.at(end) == u' ' && out.at(end + 1).isLetter();
        if (titleCaseWord(QStringView(out).mid(index, end - index)) && (end - index > 1 || article))
            out[index] = ch.toLower();
        index = end;
    }
    return out;
}

} // namespace velt::message_style
