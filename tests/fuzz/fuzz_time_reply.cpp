// What a time server sent (RFC 868: four bytes, but a server may send anything) as the time box's
// text, which must read back to the same moment when the clock is set from it.

#include "fuzz_input.h"
#include "query/gmt_time.h"
#include "query/time_query.h"

#include <QLocale>

using namespace velt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input input(data, size);
    static const QLocale locales[] = {
        QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany),
        QLocale(QLocale::English, QLocale::UnitedKingdom), QLocale(QLocale::Japanese, QLocale::Japan)};
    const QLocale& locale = locales[input.byte() % std::size(locales)];
    // Half the time the connection stood, in milliseconds as measured, up to about a minute.
    const double delay = input.word() / 1000.0;
    // The query keeps no more than its cap of what arrives.
    const QByteArray reply = input.bytes(TimeQuery::ReplyCap);

    const QString text = ReplyToTimeText(reply, delay, locale);
    const std::optional<QDateTime> moment = TimeFromReply(reply, delay);
    FUZZ_CHECK(text.isEmpty() == !moment.has_value());
    FUZZ_CHECK(moment.has_value() == (reply.size() == 4));
    if (!moment)
        return 0;
    const std::optional<QDateTime> back = ParseGeneralDate(text, locale);
    FUZZ_CHECK(back.has_value());
    FUZZ_CHECK(*back == *moment);
    return 0;
}
