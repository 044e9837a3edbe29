#include "reports/report_writer.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velt {

namespace {

ReportWriteResult failure(int error) {
    return {false, error, QString::fromLocal8Bit(std::strerror(error))};
}

// Opens a new file beside the target under a name no one else uses. The mode 0666 goes through the
// process's umask as for any new file; asking for the umask instead would mean setting it, and the
// umask is shared by every thread of the program.
int openTemporaryBeside(const QFileInfo& target, QByteArray& temp) {
    const QString stem = target.absolutePath() + QStringLiteral("/.") + target.fileName() + QLatin1Char('.');
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = QFile::encodeName(stem + QString::number(QRandomGenerator::global()->generate(), 36));
        const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

} // namespace

ReportWriteResult writeReportFile(const QString& path, const QByteArray& bytes) {
    const QByteArray target = QFile::encodeName(path);
    const QFileInfo info(path);
    if (info.isDir())
        return failure(EISDIR);
    QByteArray temp;
    const int fd = openTemporaryBeside(info, temp);
    if (fd < 0)
        return failure(errno);

    auto abandon = [&](int error) {
        ::close(fd);
        ::unlink(temp.constData());
        return failure(error);
    };
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return abandon(errno);
        }
        written += n;
    }
    // A replaced file keeps its own permissions; a new one has those of its creation.
    struct stat existing {};
    if (::stat(target.constData(), &existing) == 0 && ::fchmod(fd, existing.st_mode & 07777) != 0)
        return abandon(errno);
    if (::fsync(fd) != 0)
        return abandon(errno);
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temp.constData());
        return failure(error);
    }
    if (::rename(temp.constData(), target.constData()) != 0) {
        const int error = errno;
        ::unlink(temp.constData());
        return failure(error);
    }
    return {true, 0, QString()};
}

} // namespace velt
