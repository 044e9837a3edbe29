#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace velt {

// Where a whois answer sends the question on: the line of a registry's or IANA's answer that names
// the server holding the full record. The keys are those the registries use: "refer:" and
// "whois:" (IANA), "Registrar WHOIS Server:" and "Whois Server:" (registries of generic
// top-level domains), "ReferralServer: whois://host[:port]" (ARIN and other address registries).
// The first usable line wins; a line naming another protocol (rwhois://, a web address) or
// anything that is no host name is passed over, so an answer can never make the client connect to
// a text of the server's choosing.
struct WhoisReferral {
    QString host;
    quint16 port = 43;

    // The referral of an answer (CR LF or LF lines); nothing when the answer names none.
    static std::optional<WhoisReferral> find(QStringView answer);

    // "host" for the whois port, "host:port" otherwise.
    QString text() const;

    bool operator==(const WhoisReferral&) const = default;
};

} // namespace velt
