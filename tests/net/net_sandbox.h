#pragma once

// Runs a test executable inside a network and mount namespace of its own, so that name lookups and
// port scans never reach the machine's resolver or network: loopback only (brought up), with the
// files the test gives bind-mounted over their system paths (/etc/hosts, /etc/resolv.conf,
// /etc/nsswitch.conf ...). Needs root; without it the test runs unchanged and the tests that need
// the sandbox skip (inSandbox() is false).

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>
#include <QTemporaryDir>

#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace velttest {

inline constexpr const char* SandboxMarker = "VELT_TEST_NET_SANDBOX";

inline bool inSandbox() {
    return qEnvironmentVariableIsSet(SandboxMarker);
}

inline bool isRoot() {
    return ::geteuid() == 0;
}

// Overlays: system path -> file content. Returns true when this process was the parent that ran
// the test in the sandbox; *exitCode then holds the child's result.
inline bool runInSandbox(int argc, char** argv, const QList<QPair<QString, QByteArray>>& overlays, int* exitCode) {
    if (inSandbox() || !isRoot())
        return false;
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/veltnet-sbx-XXXXXX"));
    if (!dir.isValid())
        return false;
    QByteArray script = "set -e; mount --make-rprivate / ; ip link set lo up; ";
    int n = 0;
    for (const auto& [path, content] : overlays) {
        const QString file = dir.filePath(QStringLiteral("overlay%1").arg(n++));
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        f.write(content);
        f.close();
        script += "mount --bind '" + file.toUtf8() + "' '" + path.toUtf8() + "'; ";
    }
    script += "exec \"$0\" \"$@\"";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv(SandboxMarker, "1", 1);
        QList<QByteArray> args{"unshare", "--net", "--mount", "--", "sh", "-c", script, argv[0]};
        for (int i = 1; i < argc; ++i)
            args.append(argv[i]);
        QList<char*> raw;
        for (QByteArray& a : args)
            raw.append(a.data());
        raw.append(nullptr);
        ::execvp("unshare", raw.data());
        ::_exit(127);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
    }
    *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return true;
}

} // namespace velttest

// A main() that runs the test class in the sandbox with the given overlays.
#define VELT_SANDBOXED_TEST_MAIN(AppClass, TestClass, overlays)                                                        \
    int main(int argc, char** argv) {                                                                                  \
        int sandboxExit = 0;                                                                                           \
        if (velttest::runInSandbox(argc, argv, overlays, &sandboxExit))                                                \
            return sandboxExit;                                                                                        \
        AppClass app(argc, argv);                                                                                      \
        TestClass test;                                                                                                \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
