#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace velt {

// The machine's domain controller as Samba's winbind knows it. Both texts are empty when the
// machine belongs to no domain, winbind is not installed or running, or the controller is silent.
struct DomainController {
    QString name; // with its two leading backslashes
    QString time; // the controller's time of day in the locale's short date-time form
};

// Asks winbind (wbinfo) and the controller (net time); blocks up to about `timeoutMs` per call, so
// callers run it off the window's thread.
DomainController queryDomainController(int timeoutMs = 3000);

// The controller's name from the output of `wbinfo --getdcname=DOMAIN`, with "\\" in front;
// empty when the output names none.
QString domainControllerName(const QByteArray& wbinfoOutput);

// The time from the output of `net time -S SERVER` ("Sun Dec 13 01:02:03 2026"); invalid when the
// output is no such time.
QDateTime domainControllerTime(const QByteArray& netTimeOutput);

} // namespace velt
