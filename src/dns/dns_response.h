#pragma once

#include "dns/dns_record_list.h"

#include <QByteArray>
#include <optional>

namespace velt {

// A parsed reply: its response code and its three sections of records.
class DnsResponse {
public:
    // Parses a reply message through ldns; nothing when the bytes are no DNS message.
    static std::optional<DnsResponse> fromWire(const QByteArray& message);

    qint32 ResponseCode() const { return m_rcode; }
    const DnsRecordList& Answers() const { return m_answers; }
    const DnsRecordList& Authority() const { return m_authority; }
    const DnsRecordList& Additional() const { return m_additional; }
    // Section 1 answers, 2 authority, 3 additional (the numbers the DNS page keys its rows by).
    const DnsRecordList& section(int number) const;

private:
    qint32 m_rcode = 0;
    DnsRecordList m_answers;
    DnsRecordList m_authority;
    DnsRecordList m_additional;
};

} // namespace velt
