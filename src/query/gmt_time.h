#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QLocale>
#include <QString>

#include <optional>

namespace velt {

class ClockSetter;

// The time protocol's epoch is 1900-01-01; the program counts from 1990-01-01, this many seconds later.
inline constexpr qint64 SecondsFrom1900To1990 = 2840140800;

// The host of a time server entry: the text after the first ")" of "(Location) host", or the whole
// entry when it has none; trimmed either way.
QString TimeServerHost(const QString& entry);

// The UTC moment a time server's reply stands for, with the one-way delay added (rounded to whole
// seconds, ties to even). Nothing when the reply is not exactly four bytes.
std::optional<QDateTime> TimeFromReply(const QByteArray& reply, double delaySeconds);

// The reply as the date and time text shown in the time box (see GeneralDateText); the empty text
// when the reply is invalid (the caller tells the user).
QString ReplyToTimeText(const QByteArray& reply, double delaySeconds, const QLocale& locale = QLocale::system());

// A UTC moment in the system's general date form: short date and long time, or the date alone at
// exactly midnight. The year is always written in full and no time zone is named, so that
// ParseGeneralDate reads every text back to the same moment.
QString GeneralDateText(const QDateTime& utc, const QLocale& locale = QLocale::system());
// The reverse of GeneralDateText; nothing when the text is not in that form.
std::optional<QDateTime> ParseGeneralDate(const QString& text, const QLocale& locale = QLocale::system());

// Sets the system clock from the time box's text (read as UTC) and returns the status text to show:
// "System Clock Set" only when the clock was really set, otherwise the reason it was not.
QString SetClockFromText(const QString& timeText, ClockSetter& setter, const QLocale& locale = QLocale::system());

} // namespace velt
