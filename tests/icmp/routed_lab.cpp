#include "routed_lab.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace lab {

namespace {

volatile sig_atomic_t g_child = 0;

QString prefix() {
    return qEnvironmentVariable("VNTI_LAB");
}

// Runs a program and waits for it; its output goes away unless `loud`.
int run(const QStringList& command, bool loud = false, const QStringList& extraEnvironment = {}) {
    std::vector<QByteArray> storage;
    for (const QString& part : command)
        storage.push_back(part.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& part : storage)
        argv.push_back(part.data());
    argv.push_back(nullptr);
    std::vector<QByteArray> env;
    for (const QString& pair : extraEnvironment)
        env.push_back(pair.toLocal8Bit());

    const pid_t pid = ::fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        if (!loud) {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
        }
        for (QByteArray& pair : env)
            ::putenv(pair.data());
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    if (loud)
        g_child = pid;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    g_child = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void forwardSignal(int signal) {
    if (g_child > 0)
        ::kill(g_child, signal);
}

QString ns(const QString& base, const QString& node) {
    return base + QLatin1Char('-') + node;
}

// Namespaces of our own room left behind by a run that was killed outright.
void removeStaleLabs() {
    const QStringList names = QDir(QStringLiteral("/run/netns")).entryList({QStringLiteral("vnti-*")}, QDir::Files);
    for (const QString& name : names) {
        const QStringList parts = name.split(QLatin1Char('-'));
        bool ok = false;
        const int pid = parts.value(1).toInt(&ok);
        if (!ok || (::kill(pid, 0) == 0 || errno != ESRCH))
            continue;
        run({QStringLiteral("ip"), QStringLiteral("netns"), QStringLiteral("del"), name});
        QDir(QStringLiteral("/etc/netns/") + name).removeRecursively();
    }
}

void tearDown(const QString& base) {
    for (const char* node : {"c", "r1", "r2", "t"})
        run({QStringLiteral("ip"), QStringLiteral("netns"), QStringLiteral("del"), ns(base, QLatin1String(node))});
    QDir(QStringLiteral("/etc/netns/") + ns(base, QStringLiteral("c"))).removeRecursively();
}

bool writeFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

bool setUp(const QString& base) {
    const auto ip = [&](const QString& node, const QString& args) {
        QStringList command{QStringLiteral("ip"), QStringLiteral("-n"), ns(base, node)};
        command += args.split(QLatin1Char(' '));
        return run(command) == 0;
    };
    const auto exec = [&](const QString& node, const QString& args) {
        QStringList command{QStringLiteral("ip"), QStringLiteral("netns"), QStringLiteral("exec"), ns(base, node)};
        command += args.split(QLatin1Char(' '));
        return run(command) == 0;
    };
    bool ok = true;
    for (const char* node : {"c", "r1", "r2", "t"}) {
        ok = ok && run({QStringLiteral("ip"), QStringLiteral("netns"), QStringLiteral("add"),
                        ns(base, QLatin1String(node))}) == 0;
        // Before any link exists: each takes its settings from "default" when it is made. Without
        // duplicate address detection an IPv6 address is usable at once, not a second later.
        ok = ok && exec(QLatin1String(node), QStringLiteral("sysctl -qw net.ipv6.conf.all.accept_dad=0 "
                                                            "net.ipv6.conf.default.accept_dad=0"));
    }
    ok = ok && ip(QStringLiteral("c"),
                  QStringLiteral("link add v0 type veth peer name v0 netns ") + ns(base, QStringLiteral("r1")));
    ok = ok && ip(QStringLiteral("r1"),
                  QStringLiteral("link add v1 type veth peer name v0 netns ") + ns(base, QStringLiteral("r2")));
    ok = ok && ip(QStringLiteral("r2"),
                  QStringLiteral("link add v1 type veth peer name v0 netns ") + ns(base, QStringLiteral("t")));
    const QStringList steps = {
        QStringLiteral("c|addr add 192.0.2.2/24 dev v0"),
        QStringLiteral("r1|addr add 192.0.2.1/24 dev v0"),
        QStringLiteral("r1|addr add 198.51.100.1/24 dev v1"),
        QStringLiteral("r2|addr add 198.51.100.2/24 dev v0"),
        QStringLiteral("r2|addr add 203.0.113.1/24 dev v1"),
        QStringLiteral("t|addr add 203.0.113.2/24 dev v0"),
        QStringLiteral("t|addr add 203.0.113.3/24 dev v0"),
        QStringLiteral("c|addr add 2001:db8:1::2/64 dev v0 nodad"),
        QStringLiteral("r1|addr add 2001:db8:1::1/64 dev v0 nodad"),
        QStringLiteral("r1|addr add 2001:db8:2::1/64 dev v1 nodad"),
        QStringLiteral("r2|addr add 2001:db8:2::2/64 dev v0 nodad"),
        QStringLiteral("r2|addr add 2001:db8:3::1/64 dev v1 nodad"),
        QStringLiteral("t|addr add 2001:db8:3::2/64 dev v0 nodad"),
        QStringLiteral("t|addr add 2001:db8:3::3/64 dev v0 nodad"),
        QStringLiteral("c|link set lo up"),
        QStringLiteral("c|link set v0 up"),
        QStringLiteral("r1|link set lo up"),
        QStringLiteral("r1|link set v0 up"),
        QStringLiteral("r1|link set v1 up"),
        QStringLiteral("r2|link set lo up"),
        QStringLiteral("r2|link set v0 up"),
        QStringLiteral("r2|link set v1 up"),
        QStringLiteral("t|link set lo up"),
        QStringLiteral("t|link set v0 up"),
        QStringLiteral("c|route add default via 192.0.2.1"),
        QStringLiteral("r1|route add 203.0.113.0/25 via 198.51.100.2"),
        QStringLiteral("r2|route add 192.0.2.0/24 via 198.51.100.1"),
        QStringLiteral("t|route add default via 203.0.113.1"),
        QStringLiteral("c|-6 route add default via 2001:db8:1::1"),
        QStringLiteral("r1|-6 route add 2001:db8:3::/64 via 2001:db8:2::2"),
        QStringLiteral("r2|-6 route add 2001:db8:1::/64 via 2001:db8:2::1"),
        QStringLiteral("t|-6 route add default via 2001:db8:3::1"),
    };
    for (const QString& step : steps)
        ok = ok && ip(step.section(QLatin1Char('|'), 0, 0), step.section(QLatin1Char('|'), 1));
    for (const char* router : {"r1", "r2"}) {
        ok = ok && exec(QLatin1String(router), QStringLiteral("sysctl -qw net.ipv4.ip_forward=1"));
        // Tests ask many questions in a row; the routers must answer every one.
        ok = ok && exec(QLatin1String(router), QStringLiteral("sysctl -qw net.ipv4.icmp_ratemask=0"));
        ok = ok && exec(QLatin1String(router), QStringLiteral("sysctl -qw net.ipv6.conf.all.forwarding=1"));
        ok = ok && exec(QLatin1String(router), QStringLiteral("sysctl -qw net.ipv6.icmp.ratelimit=0"));
    }
    ok = ok && run({QStringLiteral("ip"), QStringLiteral("netns"), QStringLiteral("exec"),
                    ns(base, QStringLiteral("t")), QStringLiteral("nft"),
                    QStringLiteral("add table ip vnti; add chain ip vnti in { type filter hook input priority 0 ; }; "
                                   "add rule ip vnti in ip daddr 203.0.113.3 icmp type echo-request drop")}) == 0;
    ok = ok && run({QStringLiteral("ip"), QStringLiteral("netns"), QStringLiteral("exec"),
                    ns(base, QStringLiteral("t")), QStringLiteral("nft"),
                    QStringLiteral("add table ip6 vnti; add chain ip6 vnti in { type filter hook input priority 0 ; }; "
                                   "add rule ip6 vnti in ip6 daddr 2001:db8:3::3 icmpv6 type echo-request drop")}) == 0;
    ok =
        ok && run({QStringLiteral("ip"), QStringLiteral("netns"), QStringLiteral("exec"),
                   ns(base, QStringLiteral("r1")), QStringLiteral("nft"),
                   QStringLiteral("add table ip6 vnti; add chain ip6 vnti pass { type filter hook forward priority 0 ; "
                                  "}; add rule ip6 vnti pass ip6 daddr 2001:db8:3::4 reject with icmpv6 type "
                                  "admin-prohibited")}) == 0;
    // router2 forwards IPv6 but never says that a hop limit ran out: a silent hop on the way.
    ok = ok && run({QStringLiteral("ip"), QStringLiteral("netns"), QStringLiteral("exec"),
                    ns(base, QStringLiteral("r2")), QStringLiteral("nft"),
                    QStringLiteral("add table ip6 vnti; add chain ip6 vnti out { type filter hook output priority 0 ; "
                                   "}; add rule ip6 vnti out icmpv6 type time-exceeded drop")}) == 0;
    // Fresh links answer neighbour solicitations only once they are up on both ends: the first IPv6
    // requests of a new lab would wait a retransmission (a second) on every hop. One echo through
    // the whole path settles the neighbour entries before any test measures anything.
    ok = ok && exec(QStringLiteral("c"), QStringLiteral("ping -6 -q -c 1 -w 10 2001:db8:3::2"));
    const QString etc = QStringLiteral("/etc/netns/") + ns(base, QStringLiteral("c"));
    ok = ok && QDir().mkpath(etc);
    ok = ok && writeFile(etc + QStringLiteral("/hosts"),
                         "127.0.0.1 localhost\n192.0.2.1 router1.example\n198.51.100.2 router2.example\n"
                         "203.0.113.2 target.example\n203.0.113.3 dropper.example\n"
                         "2001:db8:1::1 router1.example\n2001:db8:2::2 router2.example\n"
                         "2001:db8:3::2 target6.example\n203.0.113.2 dual.example\n2001:db8:3::2 dual.example\n");
    // A resolver nobody answers for: lookups of names not in the hosts file fail fast, inside.
    ok = ok && writeFile(etc + QStringLiteral("/resolv.conf"), "nameserver 127.0.0.1\noptions timeout:1 attempts:1\n");
    ok = ok && writeFile(etc + QStringLiteral("/nsswitch.conf"), "hosts: files dns\n");
    return ok;
}

bool allowPingSockets(const QString& base, bool allow) {
    return run({QStringLiteral("ip"), QStringLiteral("netns"), QStringLiteral("exec"), ns(base, QStringLiteral("c")),
                QStringLiteral("sysctl"), QStringLiteral("-qw"),
                allow ? QStringLiteral("net.ipv4.ping_group_range=0 2147483647")
                      : QStringLiteral("net.ipv4.ping_group_range=1 0")}) == 0;
}

} // namespace

bool inside() {
    return !prefix().isEmpty();
}

QString socketKind() {
    return qEnvironmentVariable("VNTI_LAB_SOCKETS");
}

bool runIn(const QString& node, const QStringList& command) {
    return run(QStringList{QStringLiteral("ip"), QStringLiteral("netns"), QStringLiteral("exec"), ns(prefix(), node)} +
               command) == 0;
}

QString linkLocalAddress(const QString& node, const QString& interface) {
    QProcess ip;
    ip.start(QStringLiteral("ip"), {QStringLiteral("-n"), ns(prefix(), node), QStringLiteral("-6"),
                                    QStringLiteral("-o"), QStringLiteral("addr"), QStringLiteral("show"),
                                    QStringLiteral("dev"), interface, QStringLiteral("scope"), QStringLiteral("link")});
    if (!ip.waitForFinished(5000))
        return QString();
    // "3: v0    inet6 fe80::.../64 scope link ..."
    const QStringList words = QString::fromLatin1(ip.readAllStandardOutput()).split(u' ', Qt::SkipEmptyParts);
    const qsizetype at = words.indexOf(QStringLiteral("inet6"));
    return at >= 0 ? words.value(at + 1).section(u'/', 0, 0) : QString();
}

int labMain(int argc, char** argv, const QStringList& rawPassFunctions, int (*runTests)(int, char**)) {
    if (inside() || ::geteuid() != 0)
        return runTests(argc, argv);

    const QString base = QStringLiteral("vnti-%1").arg(::getpid());
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        std::signal(signal, forwardSignal);
    removeStaleLabs();
    if (!setUp(base)) {
        tearDown(base);
        std::fprintf(stderr, "could not build the routed namespaces\n");
        return 1;
    }
    const QString self = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    QStringList command{QStringLiteral("ip"), QStringLiteral("netns"), QStringLiteral("exec"),
                        ns(base, QStringLiteral("c")), self};
    for (int i = 1; i < argc; ++i)
        command << QString::fromLocal8Bit(argv[i]);
    int rc = allowPingSockets(base, true) ? 0 : 1;
    if (rc == 0)
        rc = run(command, true, {QStringLiteral("VNTI_LAB=") + base, QStringLiteral("VNTI_LAB_SOCKETS=datagram")});
    // Once more with raw sockets only, for the tests that must work with either kind.
    if (rc == 0 && !rawPassFunctions.isEmpty() && argc == 1) {
        rc = allowPingSockets(base, false) ? 0 : 1;
        if (rc == 0)
            rc = run(QStringList(command) << rawPassFunctions, true,
                     {QStringLiteral("VNTI_LAB=") + base, QStringLiteral("VNTI_LAB_SOCKETS=raw")});
    }
    tearDown(base);
    return rc;
}

} // namespace lab
