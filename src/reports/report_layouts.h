#pragma once

#include "reports/report_text.h"

namespace velt {

// The report of each page from the values its controls hold. Values are trimmed where the page's
// layout says so; the time and quote values are written as they stand.
namespace reports {

PageReport dns(const QString& host, const QString& server, const ReportTable& records);
PageReport ipScanner(const QString& startIp, const QString& firstThree, const QString& endIp, const ReportTable& hosts);
PageReport traceroute(const QString& host, const ReportTable& hops);
PageReport ping(const QString& host, const QString& times, const QString& ttl, const QString& text,
                const ReportTable& replies);
PageReport whois(const QString& server, const QString& domain, const QString& answer);
PageReport finger(const QString& query, const QString& answer);
PageReport portScanner(const QString& beginPort, const QString& endPort, bool remote, const QString& host,
                       const ReportTable& ports);
PageReport timeAndQuote(const QString& qodServer, const QString& quote, const QString& timeServer, const QString& time);
PageReport localInfo(const ReportTable& facts);

} // namespace reports

} // namespace velt
