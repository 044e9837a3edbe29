#include "dns/dns_record_list.h"

namespace velt {

DnsRecord DnsRecordList::Item(qint32 index) const {
    if (index < 1 || index > m_records.size())
        return DnsRecord();
    return m_records[index - 1];
}

} // namespace velt
