#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace velt {

// The kernel's IPv4 neighbour table as /proc/net/arp lists it: the hardware address of each
// neighbour that answered. Entries still waiting for an answer (flags without ATF_COM) and empty
// addresses are left out.
class NeighbourTable {
public:
    static constexpr const char* ProcPath = "/proc/net/arp";

    // The table from the text of /proc/net/arp.
    static NeighbourTable parse(const QByteArray& procNetArp);
    // The table of this machine now (empty when the file cannot be read).
    static NeighbourTable read(const QString& path = QString::fromLatin1(ProcPath));

    // "08:00:27:A0:00:01" (upper case) for a dotted quad, empty when the table has none.
    QString hardwareAddress(const QString& address) const { return m_entries.value(address); }
    qsizetype size() const { return m_entries.size(); }

private:
    QHash<QString, QString> m_entries;
};

} // namespace velt
