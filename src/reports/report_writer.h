#pragma once

#include <QByteArray>
#include <QString>

namespace velt {

struct ReportWriteResult {
    bool ok = false;
    int errorNumber = 0;      // the system's error number when it failed
    QString errorDescription; // its text
};

// Writes the file whole or not at all: the bytes go to a new file beside the target, are flushed to
// the disk, and only then take the target's name (replacing any file of that name, keeping its
// permissions). A full disk or a folder without write permission leaves no half report behind.
ReportWriteResult writeReportFile(const QString& path, const QByteArray& bytes);

} // namespace velt
