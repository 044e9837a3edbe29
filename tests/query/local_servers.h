#pragma once

// Real servers for the query tests, started inside the test's private network namespace:
// openbsd-inetd with fingerd, its internal time service and fortune as a quote server, and small
// python3 servers that answer the way a test needs.

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>
#include <vector>

namespace query_test {

// True once something accepts on the address and port (within the time given).
inline bool waitListening(const QString& address, quint16 port, int timeoutMs = 5000) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < timeoutMs) {
        QTcpSocket probe;
        probe.connectToHost(address, port);
        if (probe.waitForConnected(200)) {
            probe.abort();
            return true;
        }
        QThread::msleep(50);
    }
    return false;
}

// Child processes stopped (by their own id) when the test ends.
class LocalServers {
public:
    ~LocalServers() { stopAll(); }

    // inetd in the foreground with the given service lines.
    bool startInetd(const QStringList& lines) {
        const QString conf = m_dir.filePath(QStringLiteral("inetd-%1.conf").arg(m_processes.size()));
        QFile file(conf);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(lines.join(QLatin1Char('\n')).toLatin1() + '\n');
        file.close();
        return start(QStringLiteral("/usr/sbin/inetd"), {QStringLiteral("-d"), conf});
    }

    // A python3 server from its source text; its argument list follows.
    bool startPython(const QString& source, const QStringList& args) {
        const QString script = m_dir.filePath(QStringLiteral("server-%1.py").arg(m_processes.size()));
        QFile file(script);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(source.toUtf8());
        file.close();
        return start(QStringLiteral("python3"), QStringList{script} + args);
    }

    bool start(const QString& program, const QStringList& args) {
        auto process = std::make_unique<QProcess>();
        // inetd's debug trace is of no interest unless a test fails; keep the test output readable.
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
        process->start(program, args);
        if (!process->waitForStarted(5000))
            return false;
        m_processes.push_back(std::move(process));
        return true;
    }

    void stopAll() {
        for (auto& process : m_processes) {
            process->terminate();
            if (!process->waitForFinished(2000)) {
                process->kill();
                process->waitForFinished(2000);
            }
        }
        m_processes.clear();
    }

private:
    QTemporaryDir m_dir;
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

} // namespace query_test
