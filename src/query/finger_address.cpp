#include "query/finger_address.h"

namespace velt {

namespace {
// Blanks only: a tab or a line break is part of what the user typed.
QString trimSpaces(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}
} // namespace

FingerAddress FingerAddress::parse(const QString& text) {
    const QString address = trimSpaces(text);
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    if (at <= 0)
        return {};
    return {true, trimSpaces(address.left(at)), trimSpaces(address.mid(at + 1))};
}

QString FingerFormatMessage() {
    return QStringLiteral("Invalid EMail Address Format\r\nUse Format: ") + FingerExampleAddress +
           QStringLiteral("\r\n");
}

} // namespace velt
