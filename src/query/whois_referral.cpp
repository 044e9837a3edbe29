#include "query/whois_referral.h"

#include <QRegularExpression>

namespace velt {

namespace {

// Host names (or dotted quads) only: letters, digits, hyphens, dots.
bool isHostName(const QString& text) {
    static const QRegularExpression host(
        QStringLiteral("^[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}"
                       "[A-Za-z0-9])?)*\\.?$"));
    return text.size() <= 253 && host.match(text).hasMatch();
}

std::optional<WhoisReferral> fromValue(QString value) {
    value = value.trimmed();
    const qsizetype scheme = value.indexOf(QStringLiteral("://"));
    if (scheme >= 0) {
        if (value.left(scheme).compare(QLatin1String("whois"), Qt::CaseInsensitive) != 0)
            return std::nullopt; // rwhois, http ...: not a whois server
        value = value.mid(scheme + 3);
    }
    while (value.endsWith(u'/'))
        value.chop(1);
    WhoisReferral referral;
    const qsizetype colon = value.indexOf(u':');
    if (colon >= 0) {
        bool ok = false;
        const uint port = value.mid(colon + 1).toUInt(&ok);
        if (!ok || port < 1 || port > 65535)
            return std::nullopt;
        referral.port = quint16(port);
        value = value.left(colon);
    }
    if (value.endsWith(u'.'))
        value.chop(1);
    if (!isHostName(value))
        return std::nullopt;
    referral.host = value.toLower();
    return referral;
}

} // namespace

std::optional<WhoisReferral> WhoisReferral::find(QStringView answer) {
    static const QLatin1String keys[] = {QLatin1String("refer:"), QLatin1String("whois:"),
                                         QLatin1String("Registrar WHOIS Server:"), QLatin1String("Whois Server:"),
                                         QLatin1String("ReferralServer:")};
    for (QStringView line : answer.split(u'\n')) {
        line = line.trimmed();
        for (const QLatin1String& key : keys) {
            if (!line.startsWith(key, Qt::CaseInsensitive))
                continue;
            if (auto referral = fromValue(line.mid(key.size()).toString()))
                return referral;
        }
    }
    return std::nullopt;
}

QString WhoisReferral::text() const {
    return port == 43 ? host : QStringLiteral("%1:%2").arg(host).arg(port);
}

} // namespace velt
