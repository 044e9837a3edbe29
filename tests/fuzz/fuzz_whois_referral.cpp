// A whois server's answer, read one character per byte as the query reads it, searched for the
// server it refers to: whatever the answer holds, a referral is a plain host name (letters,
// digits, hyphens, dots) and a real port, so no answer can make the client connect to a text of
// the server's choosing.

#include "fuzz_input.h"
#include "query/whois_referral.h"

#include <QRegularExpression>

using namespace velt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString answer = QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<WhoisReferral> referral = WhoisReferral::find(answer);
    if (referral) {
        static const QRegularExpression host(QStringLiteral("^[a-z0-9.-]{1,253}$"));
        FUZZ_CHECK(host.match(referral->host).hasMatch());
        FUZZ_CHECK(!referral->host.startsWith(u'.') && !referral->host.startsWith(u'-'));
        FUZZ_CHECK(referral->port >= 1);
        FUZZ_CHECK(!referral->text().isEmpty());
    }
    return 0;
}
