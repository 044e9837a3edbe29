#include "dns/dns_response.h"

#include "dns/dns_name.h"

#include <ldns/ldns.h>

namespace velt {

namespace {

QByteArray rdfBytes(const ldns_rdf* rdf) {
    return QByteArray(reinterpret_cast<const char*>(ldns_rdf_data(rdf)), static_cast<qsizetype>(ldns_rdf_size(rdf)));
}

DnsRecordList readSection(const ldns_rr_list* list) {
    QList<DnsRecord> records;
    const size_t count = list ? ldns_rr_list_rr_count(list) : 0;
    records.reserve(static_cast<qsizetype>(count));
    for (size_t i = 0; i < count; ++i) {
        const ldns_rr* rr = ldns_rr_list_rr(list, i);
        // ldns keeps names in rdata uncompressed, so the fields laid end to end are the record's
        // data as a reader without the whole message needs it.
        QByteArray data;
        for (size_t f = 0; f < ldns_rr_rd_count(rr); ++f)
            data += rdfBytes(ldns_rr_rdf(rr, f));
        QString name;
        const QByteArray owner = ldns_rr_owner(rr) ? rdfBytes(ldns_rr_owner(rr)) : QByteArray(1, '\0');
        qsizetype pos = 0;
        if (!readDnsName(owner, pos, name))
            name.clear();
        records.append(DnsRecord::fromRdata(name, static_cast<quint16>(ldns_rr_get_type(rr)),
                                            static_cast<quint16>(ldns_rr_get_class(rr)), ldns_rr_ttl(rr), data));
    }
    return DnsRecordList(std::move(records));
}

} // namespace

std::optional<DnsResponse> DnsResponse::fromWire(const QByteArray& message) {
    ldns_pkt* pkt = nullptr;
    if (ldns_wire2pkt(&pkt, reinterpret_cast<const uint8_t*>(message.constData()),
                      static_cast<size_t>(message.size())) != LDNS_STATUS_OK ||
        !pkt)
        return std::nullopt;
    DnsResponse response;
    response.m_rcode = static_cast<qint32>(ldns_pkt_get_rcode(pkt));
    response.m_answers = readSection(ldns_pkt_answer(pkt));
    response.m_authority = readSection(ldns_pkt_authority(pkt));
    response.m_additional = readSection(ldns_pkt_additional(pkt));
    ldns_pkt_free(pkt);
    return response;
}

const DnsRecordList& DnsResponse::section(int number) const {
    switch (number) {
    case 2:
        return m_authority;
    case 3:
        return m_additional;
    default:
        return m_answers;
    }
}

} // namespace velt
