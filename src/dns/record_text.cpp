#include "dns/record_text.h"

#include "dns/code_page.h"
#include "dns/dns_address_converter.h"

#include <QLocale>

#include <charconv>
#include <cstdlib>

namespace velt {

namespace {

const QString crlf = QStringLiteral("\r\n");

// Shortest text that reads back as the same number, never in exponent form ("0.5", "100").
template <typename T> QString shortestText(T value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

// The dump's character column: a byte below 32, DEL and the five codes Windows-1252 leaves
// unset would draw nothing readable, so they show as "." like the control bytes.
QChar dumpChar(uchar byte) {
    if (byte < 32 || byte == 0x7F || byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D)
        return QLatin1Char('.');
    return windows1252Char(byte);
}

QString numberWithTtl(const char* label, quint32 seconds) {
    return QLatin1String(label) + QString::number(seconds) + QStringLiteral(" (") + TtlText(seconds) + QLatin1Char(')');
}

QString locText(const DnsRecord& r) {
    const QString plusMinus = QString(QChar(0x00B1));
    const double altitude = (static_cast<double>(r.Altitude) - 10000000.0) / 100.0;
    QString altitudeText = shortestText(altitude);
    altitudeText.replace(QLatin1Char('.'), QLocale().decimalPoint());
    return QStringLiteral("version: ") + QString::number(r.Version) + crlf + QStringLiteral("size: ") +
           shortestText(LocSizeMeters(r.Size)) + QStringLiteral("m") + crlf + QStringLiteral("horzpre: ") + plusMinus +
           shortestText(LocSizeMeters(r.HorzPre) / 2.0f) + QStringLiteral("m") + crlf + QStringLiteral("vertpre: ") +
           plusMinus + shortestText(LocSizeMeters(r.VertPre) / 2.0f) + QStringLiteral("m") + crlf +
           QStringLiteral("latitude: ") + LocCoordinateText(r.Latitude, true) + crlf + QStringLiteral("longitude: ") +
           LocCoordinateText(r.Longitude, false) + crlf + QStringLiteral("altitude: ") + altitudeText +
           QStringLiteral("m");
}

} // namespace

QString RecordDataText(const DnsRecord& r) {
    if (r.Class != 1 || !r.DataComplete)
        return RecordHexDump(r);
    switch (r.Type) {
    case 1:
        return DnsAddressConverter().AddressToText(r.addr);
    case 2:
        return r.server;
    case 5:
        return r.CName;
    case 6:
        return QStringLiteral("server: ") + r.server + crlf + QStringLiteral("email: ") + r.EMail + crlf +
               QStringLiteral("serial: ") + QString::number(r.Serial) + crlf + numberWithTtl("refresh: ", r.Refresh) +
               crlf + numberWithTtl("retry: ", r.Retry) + crlf + numberWithTtl("expire: ", r.Expire) + crlf +
               numberWithTtl("min ttl: ", r.MinTtl);
    case 12:
        return r.Pointer;
    case 13:
        return QStringLiteral("cpu: ") + r.Cpu + crlf + QStringLiteral("os: ") + r.Os + crlf;
    case 15:
        return QStringLiteral("preference: ") + QString::number(r.Preference) + crlf + QStringLiteral("exchange: ") +
               r.Exchange;
    case 16:
        return r.String;
    case 17:
        return QStringLiteral("email: ") + r.EMail + crlf + QStringLiteral("txt domain: ") + r.TxtDomain;
    case 29:
        return locText(r);
    default:
        return RecordHexDump(r);
    }
}

QString RecordHexDump(const DnsRecord& record) {
    return RecordHexDump(record.Data);
}

QString RecordHexDump(const QByteArray& data) {
    QString result;
    QString hex;
    QString chars;
    int inLine = 0;
    for (const char c : data) {
        const auto byte = static_cast<uchar>(c);
        hex += QStringLiteral("%1 ").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
        chars += dumpChar(byte);
        if (++inLine == 8) {
            result += hex + QLatin1Char(' ') + chars + crlf;
            hex.clear();
            chars.clear();
            inLine = 0;
        }
    }
    result += hex + QString(25 - 3 * inLine, QLatin1Char(' ')) + chars;
    return result;
}

QString TtlText(qint64 seconds) {
    const qint64 days = seconds / 86400;
    qint64 rest = seconds % 86400;
    const qint64 hours = rest / 3600;
    rest %= 3600;
    const qint64 minutes = rest / 60;
    const qint64 secs = rest % 60;
    QStringList parts;
    const std::pair<qint64, char> all[] = {{days, 'd'}, {hours, 'h'}, {minutes, 'm'}, {secs, 's'}};
    for (const auto& [value, unit] : all)
        if (value != 0)
            parts.append(QString::number(value) + QLatin1Char(unit));
    return parts.join(QLatin1Char(' '));
}

float LocSizeMeters(quint8 coded) {
    const int mantissa = coded >> 4;
    const int exponent = coded & 0x0F;
    double centimetres = mantissa;
    for (int i = 0; i < exponent; ++i)
        centimetres *= 10.0;
    return static_cast<float>(centimetres / 100.0);
}

QString LocCoordinateText(quint32 raw, bool latitude) {
    const qint64 offset = static_cast<qint64>(raw) - 2147483648LL;
    const QChar hemisphere = latitude ? (offset < 0 ? QLatin1Char('S') : QLatin1Char('N'))
                                      : (offset < 0 ? QLatin1Char('W') : QLatin1Char('E'));
    const qint64 d = std::llabs(offset);
    const qint64 degrees = d / 3600000;
    const qint64 r = d % 3600000;
    const qint64 minutes = r / 60000;
    const qint64 thousandths = r % 60000;
    const QString seconds =
        QStringLiteral("%1.%2").arg(thousandths / 1000).arg(thousandths % 1000, 3, 10, QLatin1Char('0'));
    return QString::number(degrees) + QChar(0x00BA) + QLatin1Char(' ') + QString::number(minutes) +
           QStringLiteral("' ") + seconds + QStringLiteral("\" ") + hemisphere;
}

QString RcodeText(qint32 code) {
    switch (code) {
    case 0:
        return QStringLiteral("Success");
    case 1:
        return QStringLiteral("Unable to interpret query format");
    case 2:
        return QStringLiteral("Name server failed");
    case 3:
        return QStringLiteral("Queried domain does not exist");
    case 4:
        return QStringLiteral("Name server does not support the requested kind of query");
    case 5:
        return QStringLiteral("Query refused");
    default:
        return QStringLiteral("Unknown Rcode: ") + QString::number(code);
    }
}

} // namespace velt
