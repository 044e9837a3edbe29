#include "dns/dns_record.h"

#include "dns/code_page.h"
#include "dns/dns_name.h"

#include <QStringList>

#include <cstring>

namespace velt {

namespace {

// A bounded reader over the record data: every read says whether the bytes were there.
class RdataReader {
public:
    explicit RdataReader(const QByteArray& data) : m_data(data) {}

    bool atEnd() const { return m_pos >= m_data.size(); }

    bool u8(quint8& v) {
        if (m_pos + 1 > m_data.size())
            return false;
        v = static_cast<quint8>(m_data[m_pos++]);
        return true;
    }
    bool u16(quint16& v) {
        quint8 hi = 0, lo = 0;
        if (m_pos + 2 > m_data.size() || !u8(hi) || !u8(lo))
            return false;
        v = static_cast<quint16>((hi << 8) | lo);
        return true;
    }
    bool u32(quint32& v) {
        quint16 hi = 0, lo = 0;
        if (m_pos + 4 > m_data.size() || !u16(hi) || !u16(lo))
            return false;
        v = (quint32(hi) << 16) | lo;
        return true;
    }
    // The four bytes as they travel, which is the address's network byte order in memory.
    bool rawAddress(quint32& v) {
        if (m_pos + 4 > m_data.size())
            return false;
        std::memcpy(&v, m_data.constData() + m_pos, 4);
        m_pos += 4;
        return true;
    }
    bool name(QString& text) { return readDnsName(m_data, m_pos, text); }
    bool characterString(QString& text) {
        quint8 length = 0;
        if (!u8(length) || m_pos + length > m_data.size())
            return false;
        text = windows1252Text(m_data.mid(m_pos, length));
        m_pos += length;
        return true;
    }

private:
    const QByteArray& m_data;
    qsizetype m_pos = 0;
};

bool readFields(DnsRecord& r) {
    RdataReader in(r.Data);
    switch (r.Type) {
    case 1: // A
        return in.rawAddress(r.addr) && in.atEnd();
    case 2: // NS
        return in.name(r.server) && in.atEnd();
    case 5: // CNAME
        return in.name(r.CName) && in.atEnd();
    case 6: // SOA
        return in.name(r.server) && in.name(r.EMail) && in.u32(r.Serial) && in.u32(r.Refresh) && in.u32(r.Retry) &&
               in.u32(r.Expire) && in.u32(r.MinTtl) && in.atEnd();
    case 12: // PTR
        return in.name(r.Pointer) && in.atEnd();
    case 13: // HINFO
        return in.characterString(r.Cpu) && in.characterString(r.Os) && in.atEnd();
    case 15: // MX
        return in.u16(r.Preference) && in.name(r.Exchange) && in.atEnd();
    case 16: { // TXT: one or more strings; several are shown one a line
        QStringList strings;
        do {
            QString s;
            if (!in.characterString(s))
                return false;
            strings.append(s);
        } while (!in.atEnd());
        r.String = strings.join(QStringLiteral("\r\n"));
        return true;
    }
    case 17: // RP
        return in.name(r.EMail) && in.name(r.TxtDomain) && in.atEnd();
    case 29: // LOC
        return in.u8(r.Version) && in.u8(r.Size) && in.u8(r.HorzPre) && in.u8(r.VertPre) && in.u32(r.Latitude) &&
               in.u32(r.Longitude) && in.u32(r.Altitude) && in.atEnd();
    default:
        return true; // nothing to read: the data is shown as it came
    }
}

} // namespace

DnsRecord DnsRecord::fromRdata(const QString& name, quint16 type, quint16 dnsClass, quint32 ttl,
                               const QByteArray& data) {
    DnsRecord r;
    r.Name = name;
    r.Type = type;
    r.Class = dnsClass;
    r.TTL = ttl;
    r.Data = data;
    r.DataComplete = readFields(r);
    if (!r.DataComplete) {
        // Half-read fields would show a record that never was; the caller dumps the bytes instead.
        DnsRecord clean;
        clean.Name = name;
        clean.Type = type;
        clean.Class = dnsClass;
        clean.TTL = ttl;
        clean.Data = data;
        return clean;
    }
    return r;
}

} // namespace velt
