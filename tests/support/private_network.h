#pragma once

// A network of the test program's own: a fresh network and mount namespace with only a loopback
// interface (brought up), and the files the test gives bound over their system paths (/etc/hosts,
// /etc/resolv.conf, /etc/nsswitch.conf ...). Port scans, fixed server ports and name look-ups then
// meet only what the test itself set up, while other test programs run beside it; what the test
// starts (servers, veltnt-cli) shares the namespace. Needs root: without it nothing changes, and the
// tests that need the namespace skip with the reason given.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <unistd.h>

namespace velttest {

// System path and the content seen there inside the namespace.
using FileOverlays = QList<QPair<QString, QByteArray>>;

namespace detail {

inline bool& inside() {
    static bool entered = false;
    return entered;
}

inline QString systemError(const QString& what) {
    return QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(std::strerror(errno)));
}

inline bool writeFile(const QByteArray& path, const QByteArray& content) {
    FILE* f = std::fopen(path.constData(), "w");
    if (!f)
        return false;
    const bool ok = std::fwrite(content.constData(), 1, static_cast<size_t>(content.size()), f) ==
                    static_cast<size_t>(content.size());
    return std::fclose(f) == 0 && ok;
}

inline QString bindOverlays(const FileOverlays& overlays) {
    if (overlays.isEmpty())
        return QString();
    // The copies live on a tmpfs of this namespace only; it is detached again at once (the bound
    // files stay), so nothing is left behind on the machine however the test ends.
    char dir[] = "/tmp/velt-netns-XXXXXX";
    if (!::mkdtemp(dir))
        return systemError(QStringLiteral("mkdtemp"));
    if (::mount("tmpfs", dir, "tmpfs", 0, "size=1m") != 0) {
        ::rmdir(dir);
        return systemError(QStringLiteral("mount tmpfs"));
    }
    QString failure;
    int n = 0;
    for (const auto& [path, content] : overlays) {
        const QByteArray copy = QByteArray(dir) + "/overlay" + QByteArray::number(n++);
        const QByteArray target = path.toLocal8Bit();
        if (!writeFile(copy, content) ||
            ::mount(copy.constData(), target.constData(), nullptr, MS_BIND, nullptr) != 0) {
            failure = systemError(path);
            break;
        }
    }
    ::umount2(dir, MNT_DETACH);
    ::rmdir(dir);
    return failure;
}

inline QString loopbackUp() {
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return systemError(QStringLiteral("socket"));
    ifreq request{};
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    bool up = ::ioctl(fd, SIOCGIFFLAGS, &request) == 0;
    request.ifr_flags |= IFF_UP;
    up = up && ::ioctl(fd, SIOCSIFFLAGS, &request) == 0;
    const QString why = up ? QString() : systemError(QStringLiteral("loopback up"));
    ::close(fd);
    return why;
}

} // namespace detail

// Enters the namespace. Returns why it could not (the tests then skip), or the empty text. Call it
// first thing in main(), while the process has one thread: a threaded process cannot change its
// mount namespace.
inline QString enterPrivateNetwork(const FileOverlays& overlays = {}) {
    if (::geteuid() != 0)
        return QStringLiteral("needs root: the test runs in a network namespace of its own");
    if (::unshare(CLONE_NEWNET | CLONE_NEWNS) != 0)
        return detail::systemError(QStringLiteral("cannot create a network namespace"));
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return detail::systemError(QStringLiteral("cannot make the mounts private"));
    QString why = detail::bindOverlays(overlays);
    if (why.isEmpty())
        why = detail::loopbackUp();
    detail::inside() = why.isEmpty();
    return why;
}

// True once enterPrivateNetwork succeeded in this process.
inline bool insidePrivateNetwork() {
    return detail::inside();
}

// Name look-ups from the test's own files only: a hosts file with localhost and the given lines,
// and a resolver on loopback where nobody answers unless the test starts a server there.
inline FileOverlays lookupFiles(const QByteArray& hosts = {},
                                const QByteArray& resolvConf = "nameserver 127.0.0.1\noptions timeout:1 attempts:1\n") {
    return {{QStringLiteral("/etc/hosts"), "127.0.0.1 localhost\n::1 localhost\n" + hosts},
            {QStringLiteral("/etc/resolv.conf"), resolvConf},
            {QStringLiteral("/etc/nsswitch.conf"), "passwd: files\ngroup: files\nshadow: files\nhosts: files dns\n"
                                                   "networks: files\nprotocols: files\nservices: files\n"}};
}

} // namespace velttest

// A main() that enters the test's own network with the given files, then runs the test class.
#define VELT_PRIVATE_NETWORK_TEST_MAIN(AppClass, TestClass, overlays)                                                  \
    int main(int argc, char** argv) {                                                                                  \
        velttest::enterPrivateNetwork(overlays);                                                                       \
        AppClass app(argc, argv);                                                                                      \
        TestClass test;                                                                                                \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
