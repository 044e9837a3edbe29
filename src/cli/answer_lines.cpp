#include "cli/answer_lines.h"

#include <QStringDecoder>

namespace velt::answer_lines {

namespace {

constexpr int TabStop = 8;

QString expandTabs(QStringView line) {
    QString out;
    out.reserve(line.size());
    for (const QChar ch : line) {
        if (ch == u'\t')
            out += QString(TabStop - out.size() % TabStop, u' ');
        else
            out += ch;
    }
    return out;
}

} // namespace

QStringList split(const QString& answer) {
    QString text = answer;
    // Only text made of single bytes can be bytes read one per character.
    bool bytes = true;
    for (const QChar ch : answer)
        bytes = bytes && ch.unicode() < 0x100;
    if (bytes) {
        const QByteArray raw = answer.toLatin1();
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decoded = utf8.decode(raw);
        if (!utf8.hasError())
            text = decoded;
    }
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.endsWith(u'\n'))
        text.chop(1);
    QStringList lines;
    if (text.isEmpty())
        return lines;
    for (QStringView line : QStringView(text).split(u'\n'))
        lines.append(expandTabs(line));
    return lines;
}

} // namespace velt::answer_lines
