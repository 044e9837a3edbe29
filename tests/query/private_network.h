#pragma once

// The query tests run in a network and mount namespace of their own, entered before anything else
// starts: the fixed ports (43, 79, 37, 17) are then theirs alone while other test programs run in
// parallel, all traffic stays on a loopback no one else shares, and names resolve only through the
// test's own hosts file (a name it lacks fails at once at a resolver address nobody listens on).

#include <QByteArray>
#include <QString>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <unistd.h>

namespace query_test {

inline bool writeFile(const QByteArray& path, const QByteArray& content) {
    FILE* f = std::fopen(path.constData(), "w");
    if (!f)
        return false;
    const bool ok = std::fwrite(content.constData(), 1, static_cast<size_t>(content.size()), f) ==
                    static_cast<size_t>(content.size());
    return std::fclose(f) == 0 && ok;
}

inline QString systemError(const char* what) {
    return QStringLiteral("%1: %2").arg(QString::fromLatin1(what), QString::fromLocal8Bit(std::strerror(errno)));
}

// Enters the private namespaces; `hosts` are extra lines for the hosts file. Returns why it could
// not (the tests then skip), or the empty text. Call first thing in main, while the process has
// one thread.
inline QString enterPrivateNetwork(const QByteArray& hosts = {}) {
    if (geteuid() != 0)
        return QStringLiteral("needs root for a private network namespace");
    if (unshare(CLONE_NEWNET | CLONE_NEWNS) != 0)
        return systemError("unshare");
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return systemError("mount private");

    // The files live on a tmpfs of this namespace only, bound over the system's; the folder is
    // removed again at once, so nothing is left behind on the machine.
    char dir[] = "/tmp/query-netns-XXXXXX";
    if (!mkdtemp(dir))
        return systemError("mkdtemp");
    if (mount("tmpfs", dir, "tmpfs", 0, "size=1m") != 0) {
        rmdir(dir);
        return systemError("mount tmpfs");
    }
    const QByteArray base(dir);
    const QByteArray files[][2] = {
        {"/etc/hosts", "127.0.0.1 localhost\n::1 localhost\n" + hosts},
        {"/etc/resolv.conf", "nameserver 127.0.0.1\noptions timeout:1 attempts:1\n"},
        {"/etc/nsswitch.conf", "passwd: files\ngroup: files\nshadow: files\nhosts: files dns\n"
                               "networks: files\nprotocols: files\nservices: files\n"},
    };
    QString failure;
    for (const auto& file : files) {
        const QByteArray copy = base + "/" + QByteArray(file[0]).mid(5);
        if (!writeFile(copy, file[1]) || mount(copy.constData(), file[0].constData(), nullptr, MS_BIND, nullptr) != 0) {
            failure = systemError(file[0].constData());
            break;
        }
    }
    umount2(dir, MNT_DETACH);
    rmdir(dir);
    if (!failure.isEmpty())
        return failure;

    // The new namespace's loopback starts down.
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return systemError("socket");
    ifreq request{};
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    bool up = ioctl(fd, SIOCGIFFLAGS, &request) == 0;
    request.ifr_flags |= IFF_UP;
    up = up && ioctl(fd, SIOCSIFFLAGS, &request) == 0;
    const QString why = up ? QString() : systemError("loopback up");
    close(fd);
    return why;
}

} // namespace query_test
