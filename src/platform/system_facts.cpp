#include "platform/system_facts.h"

#include <QDir>
#include <QFile>

namespace velt {

namespace {

// The files of /proc and /sys say they are empty until read, so read them in a loop to the end,
// with a bound so that a runaway file cannot exhaust memory.
constexpr qint64 maxFactFileSize = 4 * 1024 * 1024;

// Interface names reach us from route tables and the socket layer; they never hold a path.
bool plainInterfaceName(const QString& name) {
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && name != QLatin1String(".") &&
           name != QLatin1String("..");
}

} // namespace

SystemFacts::SystemFacts(QString root) : m_root(std::move(root)) {}

QByteArray SystemFacts::read(const QString& relativePath) const {
    QFile file(QDir(m_root).filePath(relativePath));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray content;
    while (content.size() < maxFactFileSize) {
        const QByteArray chunk = file.read(64 * 1024);
        if (chunk.isEmpty())
            break;
        content.append(chunk);
    }
    return content;
}

QByteArray SystemFacts::readInterfaceFile(const QString& interfaceName, const QString& file) const {
    if (!plainInterfaceName(interfaceName))
        return {};
    return read(QStringLiteral("sys/class/net/%1/%2").arg(interfaceName, file));
}

QString SystemFacts::osName() const {
    QByteArray text = read(QStringLiteral("etc/os-release"));
    if (text.isEmpty())
        text = read(QStringLiteral("usr/lib/os-release"));
    return osReleaseName(text);
}

QString SystemFacts::kernelRelease() const {
    return QString::fromUtf8(read(QStringLiteral("proc/sys/kernel/osrelease"))).trimmed();
}

QString SystemFacts::configDirectory() const {
    return QStringLiteral("/etc");
}

MemoryFigures SystemFacts::memory() const {
    return memoryFromMeminfo(read(QStringLiteral("proc/meminfo")));
}

std::optional<qint64> SystemFacts::uptimeMs() const {
    return uptimeMsFromProcUptime(read(QStringLiteral("proc/uptime")));
}

CpuFacts SystemFacts::cpu() const {
    return cpuFromCpuinfo(read(QStringLiteral("proc/cpuinfo")));
}

std::optional<QString> SystemFacts::defaultRouteInterface() const {
    return velt::defaultRouteInterface(read(QStringLiteral("proc/net/route")));
}

int SystemFacts::interfaceType(const QString& interfaceName) const {
    bool ok = false;
    const int type = readInterfaceFile(interfaceName, QStringLiteral("type")).trimmed().toInt(&ok);
    return ok ? type : -1;
}

bool SystemFacts::interfaceLinkUp(const QString& interfaceName) const {
    // "unknown" is what point-to-point links and loopback say while they carry traffic.
    const QByteArray state = readInterfaceFile(interfaceName, QStringLiteral("operstate")).trimmed();
    return state.isEmpty() || state == "up" || state == "unknown";
}

QString SystemFacts::macAddress(const QString& interfaceName) const {
    return macFromSysAddress(readInterfaceFile(interfaceName, QStringLiteral("address")));
}

} // namespace velt
