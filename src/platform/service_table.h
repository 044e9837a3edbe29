#pragma once

#include <QHash>
#include <QString>

namespace velt {

// Every port of the system's services database for a protocol ("tcp") with its standard name, read
// in one pass: the first entry of a port wins, as a look-up by port finds it. For a scan of many
// ports, where one database look-up per port would read the whole database again each time.
QHash<quint16, QString> serviceNamesByPort(const QString& protocol);

} // namespace velt
