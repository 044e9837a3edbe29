#include "query/fix_line_ends.h"

namespace velt {

QString FixLineEnds(const QString& text) {
    QString fixed;
    fixed.reserve(text.size() + text.count(QLatin1Char('\n')));
    QChar previous;
    for (const QChar c : text) {
        if (c == QLatin1Char('\n') && previous != QLatin1Char('\r'))
            fixed.append(QLatin1Char('\r'));
        fixed.append(c);
        previous = c;
    }
    return fixed;
}

} // namespace velt
