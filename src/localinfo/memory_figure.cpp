#include "localinfo/memory_figure.h"

#include <QLocale>

namespace velt {

QString memoryFigureText(quint64 bytes, const QString& groupSeparator) {
    const quint64 kib = bytes / 1024;
    if (kib == 0)
        return QStringLiteral("K");
    const QString digits = QString::number(kib);
    QString grouped;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += groupSeparator;
        grouped += digits[i];
    }
    return grouped + QLatin1Char('K');
}

QString memoryFigureText(quint64 bytes) {
    // The separator alone, not QLocale's own grouping: the "C" locale omits grouping by default,
    // where the figure's pattern always groups.
    return memoryFigureText(bytes, QLocale().groupSeparator());
}

} // namespace velt
