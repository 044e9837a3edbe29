#include "net/text_helpers.h"

#include <QStringList>

namespace velt {

QString NormalizeAddress(const QString& text) {
    QString kept;
    for (const QChar c : text) {
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.'))
            kept.append(c);
    }
    const QStringList parts = kept.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return {};
    QStringList written;
    for (const QString& part : parts) {
        if (part.isEmpty())
            return {};
        // Leading zeros do not count; more than three significant digits is above 255 anyway,
        // and saying so avoids reading a twelve-digit part into an overflowing number.
        QString digits = part;
        while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
            digits.remove(0, 1);
        if (digits.size() > 3)
            return {};
        const int value = digits.toInt();
        if (value > 255)
            return {};
        written.append(QString::number(value));
    }
    return written.join(QLatin1Char('.'));
}

bool IsDottedQuad(const QString& text) {
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (const QString& part : parts) {
        bool ok = false;
        const double value = part.trimmed().toDouble(&ok);
        if (!ok || value < 0 || value > 255)
            return false;
    }
    return true;
}

QString UniqueWords(const QString& text) {
    QString result;
    const QStringList pieces = text.trimmed().split(QLatin1Char(' '));
    for (const QString& raw : pieces) {
        const QString piece = raw.trimmed();
        if (!result.contains(piece))
            result += QLatin1Char(' ') + piece;
    }
    return result.trimmed();
}

QString TextAfterFirst(const QString& text, const QString& separator) {
    if (separator.size() != 1)
        return {};
    const qsizetype at = text.indexOf(separator.at(0));
    return at < 0 ? QString() : text.mid(at + 1);
}

QString TextBeforeLast(const QString& text, const QString& separator) {
    if (separator.size() != 1)
        return {};
    const qsizetype at = text.lastIndexOf(separator.at(0));
    return at < 0 ? QString() : text.left(at);
}

QString TextAfterLast(const QString& text, const QString& separator) {
    if (separator.size() != 1)
        return {};
    const qsizetype at = text.lastIndexOf(separator.at(0));
    return at < 0 ? QString() : text.mid(at + 1);
}

QString WithTrailingBackslash(const QString& path) {
    return path.endsWith(QLatin1Char('\\')) ? path : path + QLatin1Char('\\');
}

} // namespace velt
