#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace velt {

// One resource record of a reply with its properties by name. The common ones are always set;
// the per-type ones are read from the raw data when the type is one the program words itself
// (A, NS, CNAME, SOA, PTR, HINFO, MX, TXT, RP, LOC) and stay zero or empty otherwise.
class DnsRecord {
public:
    // Reads the per-type properties out of `data` (names in it uncompressed). Data too short for
    // its type leaves `DataComplete` false, so that the record is shown as a dump instead of
    // half-read fields; nothing is ever read past the end.
    static DnsRecord fromRdata(const QString& name, quint16 type, quint16 dnsClass, quint32 ttl,
                               const QByteArray& data);

    QString Name; // owner name, without the root's trailing dot
    quint16 Type = 0;
    quint16 Class = 0;
    quint32 TTL = 0;
    QByteArray Data; // raw record data, names uncompressed

    bool DataComplete = false; // the type's fields were all read from Data

    quint32 addr = 0;       // A, network byte order
    QString server;         // NS; SOA primary server
    QString CName;          // CNAME
    QString EMail;          // SOA responsible mailbox; RP mailbox
    quint32 Serial = 0;     // SOA
    quint32 Refresh = 0;    // SOA
    quint32 Retry = 0;      // SOA
    quint32 Expire = 0;     // SOA
    quint32 MinTtl = 0;     // SOA
    QString Pointer;        // PTR
    QString Cpu;            // HINFO
    QString Os;             // HINFO
    quint16 Preference = 0; // MX
    QString Exchange;       // MX
    QString String;         // TXT: the strings, one a line when there are several
    QString TxtDomain;      // RP
    quint8 Version = 0;     // LOC
    quint8 Size = 0;        // LOC
    quint8 HorzPre = 0;     // LOC
    quint8 VertPre = 0;     // LOC
    quint32 Latitude = 0;   // LOC raw value
    quint32 Longitude = 0;  // LOC raw value
    quint32 Altitude = 0;   // LOC raw value
};

} // namespace velt
