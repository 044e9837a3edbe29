#include "dns/dns_name.h"

namespace velt {

namespace {

void appendLabelByte(QString& text, uchar c) {
    switch (c) {
    case '.':
    case '\\':
    case '"':
    case '(':
    case ')':
    case ';':
    case '@':
    case '$':
        text.append(QLatin1Char('\\')).append(QLatin1Char(static_cast<char>(c)));
        return;
    default:
        break;
    }
    if (c <= 0x20 || c >= 0x7F) {
        text.append(QLatin1Char('\\')).append(QStringLiteral("%1").arg(c, 3, 10, QLatin1Char('0')));
        return;
    }
    text.append(QLatin1Char(static_cast<char>(c)));
}

} // namespace

bool readDnsName(const QByteArray& data, qsizetype& pos, QString& text) {
    QString out;
    qsizetype at = pos;
    qsizetype wireLength = 0;
    for (;;) {
        if (at >= data.size())
            return false;
        const uchar length = static_cast<uchar>(data[at]);
        if (length > 63) // a compression pointer or an unknown label kind: not ours to follow
            return false;
        ++at;
        wireLength += length + 1;
        if (wireLength > 255)
            return false;
        if (length == 0)
            break;
        if (at + length > data.size())
            return false;
        if (!out.isEmpty())
            out.append(QLatin1Char('.'));
        for (qsizetype i = 0; i < length; ++i)
            appendLabelByte(out, static_cast<uchar>(data[at + i]));
        at += length;
    }
    text = out.isEmpty() ? QStringLiteral(".") : out;
    pos = at;
    return true;
}

} // namespace velt
