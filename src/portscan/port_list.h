#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace velt {

// A run of ports, first..last inclusive.
struct PortRun {
    int first = 1;
    int last = 1;
    bool operator==(const PortRun&) const = default;
};

// nmap's -p list: "22", "22,80", "8000-8100", "-" (every port, 1-65535), "-1024" and "60000-"
// (open ends), any mix separated by commas. The runs come sorted and merged, so no port is
// scanned twice. nullopt for anything else (a port outside 1..65535, a reversed run, an empty item).
std::optional<QList<PortRun>> parsePortList(const QString& text);

// How many ports the runs hold.
int portCount(const QList<PortRun>& runs);

} // namespace velt
