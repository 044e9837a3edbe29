#pragma once

// Runs a test executable in a network and mount namespace of its own: only a loopback interface
// (brought up), and the files the test gives bind-mounted over their system paths (/etc/hosts,
// /etc/resolv.conf ...). Port scans of loopback ranges and name lookups then meet only what the
// test itself set up. Needs root; without it the test runs unchanged and sandboxed() is false.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

namespace clitest {

inline constexpr const char* SandboxMarker = "VELT_CLI_TEST_SANDBOX";

inline bool sandboxed() {
    return qEnvironmentVariableIsSet(SandboxMarker);
}

using Overlays = QList<QPair<QString, QByteArray>>;

// True in the parent, which then only hands on the child's exit code.
inline bool runSandboxed(int argc, char** argv, const Overlays& overlays, int* exitCode) {
    if (sandboxed() || ::geteuid() != 0)
        return false;
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/veltcli-sbx-XXXXXX"));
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

} // namespace clitest

#define CLI_SANDBOXED_TEST_MAIN(TestClass, overlays)                                                                   \
    int main(int argc, char** argv) {                                                                                  \
        int sandboxExit = 0;                                                                                           \
        if (clitest::runSandboxed(argc, argv, overlays, &sandboxExit))                                                 \
            return sandboxExit;                                                                                        \
        QCoreApplication app(argc, argv);                                                                              \
        TestClass test;                                                                                                \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
