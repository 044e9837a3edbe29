#pragma once

#include <QString>

namespace velt {

// Status text shown when a tool is started without a host.
inline const QString HostMissingText = QStringLiteral("Must Specify A Hostname or IP Address!");

// True when the text holds nothing but blanks.
bool isBlankHost(const QString& host);

// Lower-cases the text, then raises the first character and every character after a blank:
// "request timed out" -> "Request Timed Out", "unknown  msg returned" keeps its double blank.
QString ProperCase(const QString& text);

// Latency band of a round-trip time in whole milliseconds: 1 below 11 ms, then one band per
// 10 ms (2 for 11-20 ... 15 for 141-150), 16 above 150 ms.
int ResponseIconIndex(int roundTripMs);

// Round to the nearest whole number, ties to the even neighbour.
qint64 roundHalfEven(double value);

// The numeric value of the leading number of a text, the way users type counts and delays:
// leading blanks skipped, optional sign, digits with one decimal point; 0 when there is none.
double leadingNumber(const QString& text);

} // namespace velt
