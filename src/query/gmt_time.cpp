#include "query/gmt_time.h"

#include "core/text_services.h"
#include "net/text_helpers.h"
#include "platform/clock_setter.h"

#include <QRegularExpression>

#include <cerrno>

namespace velt {

namespace {

// The locale's short date with a four-digit year: a two-digit year would read back into the wrong century.
QString dateFormat(const QLocale& locale) {
    QString format = locale.dateFormat(QLocale::ShortFormat);
    static const QRegularExpression shortYear(QStringLiteral("(?<!y)yy(?!y)"));
    format.replace(shortYear, QStringLiteral("yyyy"));
    return format;
}

// The locale's long time without its time-zone name: the time shown is the server's UTC, whatever
// zone this machine is in.
QString timeFormat(const QLocale& locale) {
    QString format = locale.timeFormat(QLocale::LongFormat);
    static const QRegularExpression zone(QStringLiteral("\\s*\\(?\\bt+\\b\\)?"));
    format.replace(zone, QString());
    return format.trimmed();
}

} // namespace

QString TimeServerHost(const QString& entry) {
    return (entry.contains(QLatin1Char(')')) ? TextAfterFirst(entry, QStringLiteral(")")) : entry).trimmed();
}

std::optional<QDateTime> TimeFromReply(const QByteArray& reply, double delaySeconds) {
    // The reply is taken as received: a valid count may well begin or end with the byte of a blank.
    if (reply.size() != 4)
        return std::nullopt;
    const auto byte = [&](int i) {
        return static_cast<double>(static_cast<unsigned char>(reply[i]));
    };
    const double seconds1900 = byte(0) * 16777216.0 + byte(1) * 65536.0 + byte(2) * 256.0 + byte(3);
    // Counted in 64 bits: replies from before 1922 lie further than a signed 32-bit count below 1990.
    const qint64 s = static_cast<qint64>(seconds1900) - SecondsFrom1900To1990;
    const qint64 d = roundHalfEven(delaySeconds);
    const QDateTime base(QDate(1990, 1, 1), QTime(0, 0, 0), Qt::UTC);
    return base.addSecs(s + d);
}

QString ReplyToTimeText(const QByteArray& reply, double delaySeconds, const QLocale& locale) {
    const std::optional<QDateTime> utc = TimeFromReply(reply, delaySeconds);
    return utc ? GeneralDateText(*utc, locale) : QString();
}

QString GeneralDateText(const QDateTime& utc, const QLocale& locale) {
    const QDateTime t = utc.toUTC();
    if (t.time() == QTime(0, 0, 0))
        return locale.toString(t.date(), dateFormat(locale));
    return locale.toString(t, dateFormat(locale) + QLatin1Char(' ') + timeFormat(locale));
}

std::optional<QDateTime> ParseGeneralDate(const QString& text, const QLocale& locale) {
    const QString trimmed = text.trimmed();
    QDateTime t = locale.toDateTime(trimmed, dateFormat(locale) + QLatin1Char(' ') + timeFormat(locale));
    if (!t.isValid()) {
        const QDate date = locale.toDate(trimmed, dateFormat(locale));
        if (!date.isValid())
            return std::nullopt;
        t = QDateTime(date, QTime(0, 0, 0));
    }
    t.setTimeSpec(Qt::UTC);
    return t;
}

QString SetClockFromText(const QString& timeText, ClockSetter& setter, const QLocale& locale) {
    const std::optional<QDateTime> utc = ParseGeneralDate(timeText, locale);
    if (!utc)
        return QStringLiteral("System Clock Not Set: The Time Shown Could Not Be Read");
    const int error = setter.setUtc(*utc);
    if (error == 0)
        return QStringLiteral("System Clock Set");
    if (error == EPERM)
        return QStringLiteral("System Clock Not Set: Permission Denied (Setting The Clock Needs CAP_SYS_TIME)");
    return QStringLiteral("System Clock Not Set: ") + qt_error_string(error);
}

} // namespace velt
