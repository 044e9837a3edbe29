#pragma once

#include "dns/dns_record.h"

#include <QString>

namespace velt {

// The texts that present a record: its data, a hex-and-character dump, time-to-live, LOC values
// and response codes. Pure functions, safe on any thread.

// The record's data as text: the type's own wording for class IN records of the types the
// program knows, the dump of RecordHexDump for everything else (and for data too short for its
// type).
QString RecordDataText(const DnsRecord& record);

// The record's data eight bytes a line: hex part (25 wide), a blank, the characters (bytes below
// 32 as "."), lines joined by CRLF.
QString RecordHexDump(const DnsRecord& record);
QString RecordHexDump(const QByteArray& data);

// "1d 1h 1m 1s" style text; the empty text for 0.
QString TtlText(qint64 seconds);

// A LOC size or precision byte (mantissa high nibble, power of ten low nibble, centimetres) in metres.
float LocSizeMeters(quint8 coded);

// A LOC latitude or longitude raw value as degrees, minutes, seconds and hemisphere.
QString LocCoordinateText(quint32 raw, bool latitude);

// The text of a DNS response code.
QString RcodeText(qint32 code);

} // namespace velt
