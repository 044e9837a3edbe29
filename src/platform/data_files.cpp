#include "platform/data_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <utility>

#ifndef VELT_BIN_TO_DATA
#define VELT_BIN_TO_DATA "../share/veltnt"
#endif

namespace velt {

namespace {

// The folder of the installed program's own files below a data folder of the search path.
const QString DataSubfolder = QFileInfo(QStringLiteral(VELT_BIN_TO_DATA)).fileName();

} // namespace

QString findDataFile(const QString& name, const QString& programDir, const QStringList& dataDirs) {
    const QDir program(programDir);
    QStringList candidates{program.filePath(name),
                           QDir::cleanPath(program.filePath(QStringLiteral(VELT_BIN_TO_DATA "/") + name))};
    for (const QString& dir : dataDirs)
        candidates << QDir(dir).filePath(DataSubfolder + u'/' + name);
    for (const QString& candidate : std::as_const(candidates)) {
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return candidates.first();
}

QString findDataFile(const QString& name) {
    return findDataFile(name, QCoreApplication::applicationDirPath(),
                        QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation));
}

} // namespace velt
