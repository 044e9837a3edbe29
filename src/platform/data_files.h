#pragma once

#include <QString>
#include <QStringList>

namespace velt {

// Where a file the program ships beside itself (the help page) is found. In the build folder it
// sits beside the executable; installed, it is in the prefix's data folder (share/veltnt), reached
// from the executable's folder so that any prefix and a staging folder work; last come the data
// folders of the XDG search path. The first that exists wins; when none does, the path beside the
// program is returned, so the caller's "missing file" path stays the one it always was.
QString findDataFile(const QString& name, const QString& programDir, const QStringList& dataDirs);

// The same for this process: its own folder and QStandardPaths' generic data folders.
QString findDataFile(const QString& name);

} // namespace velt
