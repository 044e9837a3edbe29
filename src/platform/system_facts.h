#pragma once

#include "platform/system_fact_parsers.h"

#include <QString>

#include <optional>

namespace velt {

// The machine's facts, read from the files under a root folder: "/" for this machine, a folder of
// fixture files (etc/os-release, proc/meminfo, proc/net/route, sys/class/net/IF/...) in tests.
class SystemFacts {
public:
    explicit SystemFacts(QString root = QStringLiteral("/"));

    QString root() const { return m_root; }

    // Distribution name and version; empty when os-release cannot be read.
    QString osName() const;
    // The kernel release ("6.1.0-13-amd64"); empty when unknown.
    QString kernelRelease() const;
    // The folder that holds the system's configuration, the counterpart of the Windows folder.
    QString configDirectory() const;
    MemoryFigures memory() const;
    std::optional<qint64> uptimeMs() const;
    CpuFacts cpu() const;
    std::optional<QString> defaultRouteInterface() const;

    // ARPHRD_* link type of an interface (1 Ethernet, 512 PPP, 772 loopback ...); -1 when unknown.
    int interfaceType(const QString& interfaceName) const;
    // False when the interface's link is known to be down.
    bool interfaceLinkUp(const QString& interfaceName) const;
    // "AA-BB-CC-DD-EE-FF", or empty when the interface has no six-byte hardware address.
    QString macAddress(const QString& interfaceName) const;

private:
    QByteArray read(const QString& relativePath) const;
    QByteArray readInterfaceFile(const QString& interfaceName, const QString& file) const;

    QString m_root;
};

} // namespace velt
