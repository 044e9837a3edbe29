#include "core/text_services.h"

#include <cmath>

namespace velt {

bool isBlankHost(const QString& host) {
    return host.trimmed().isEmpty();
}

QString ProperCase(const QString& text) {
    QString out = text.toLower();
    bool raiseNext = true;
    for (QChar& ch : out) {
        if (raiseNext)
            ch = ch.toUpper();
        raiseNext = (ch == u' ');
    }
    return out;
}

int ResponseIconIndex(int roundTripMs) {
    if (roundTripMs < 11)
        return 1;
    if (roundTripMs > 150)
        return 16;
    return (roundTripMs - 1) / 10 + 1;
}

qint64 roundHalfEven(double value) {
    const double floorValue = std::floor(value);
    const double diff = value - floorValue;
    auto result = static_cast<qint64>(floorValue);
    if (diff > 0.5 || (diff == 0.5 && (result % 2 != 0)))
        ++result;
    return result;
}

double leadingNumber(const QString& text) {
    int i = 0;
    const int n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    const int start = i;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    bool digits = false;
    bool point = false;
    while (i < n) {
        if (text[i].isDigit() && text[i].unicode() < 128) {
            digits = true;
        } else if (text[i] == u'.' && !point) {
            point = true;
        } else {
            break;
        }
        ++i;
    }
    if (!digits)
        return 0.0;
    bool ok = false;
    const double value = text.mid(start, i - start).toDouble(&ok);
    return ok ? value : 0.0;
}

} // namespace velt
