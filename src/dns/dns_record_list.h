#pragma once

#include "dns/dns_record.h"

#include <QList>

namespace velt {

// The records of one section of a reply, counted from 1.
class DnsRecordList {
public:
    DnsRecordList() = default;
    explicit DnsRecordList(QList<DnsRecord> records) : m_records(std::move(records)) {}

    qint32 Count() const { return static_cast<qint32>(m_records.size()); }
    // The record at a 1-based index; an empty record for an index outside 1..Count.
    DnsRecord Item(qint32 index) const;

private:
    QList<DnsRecord> m_records;
};

} // namespace velt
