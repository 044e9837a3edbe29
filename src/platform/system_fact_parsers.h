#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace velt {

// Readers of the machine's facts. Each takes the text of its source (a /proc or /sys file, the
// os-release file), so that the report can be checked against fixture files.

// The distribution's name and version from os-release: PRETTY_NAME, else NAME and VERSION; empty
// when the file names neither.
QString osReleaseName(const QByteArray& osRelease);

// Byte counts of the machine's memory from /proc/meminfo, in 64 bits. "Virtual" memory is what
// the system can back pages with: physical memory plus swap.
struct MemoryFigures {
    bool valid = false;
    quint64 totalPhysical = 0;
    quint64 freePhysical = 0; // MemAvailable (MemFree on kernels that lack it)
    quint64 totalVirtual = 0; // MemTotal + SwapTotal
    quint64 freeVirtual = 0;  // available physical + SwapFree
};
MemoryFigures memoryFromMeminfo(const QByteArray& meminfo);

// Milliseconds since boot from /proc/uptime (its first field, seconds with a fraction).
std::optional<qint64> uptimeMsFromProcUptime(const QByteArray& uptime);

// The processor's model name and the number of processors from /proc/cpuinfo.
struct CpuFacts {
    QString name; // empty when the file names none
    int count = 0;
};
CpuFacts cpuFromCpuinfo(const QByteArray& cpuinfo);

// The interface of the default IPv4 route from /proc/net/route: among the routes that are up
// with destination and mask 0, the one with the lowest metric; nothing when there is none.
std::optional<QString> defaultRouteInterface(const QByteArray& procNetRoute);

// A hardware address as /sys/class/net/IF/address writes it ("aa:bb:cc:dd:ee:ff") in the report's
// form "AA-BB-CC-DD-EE-FF"; empty when it is not a six-byte address.
QString macFromSysAddress(const QByteArray& sysAddress);

} // namespace velt
