#pragma once

#include <QProcess>
#include <QStringList>
#include <QTest>

// The port scanner tests' servers (port_servers.py), started for a test and ended with it.
class LocalServers {
public:
    // kinds: "http:2001", "echo:2002" ...; host: the address to listen on.
    bool start(const QString& script, const QStringList& kinds, const QString& host = QStringLiteral("127.0.0.1"),
               const QStringList& wrapper = {}) {
        QStringList args = wrapper;
        args << QStringLiteral("python3") << script << (QStringLiteral("--host=") + host) << kinds;
        m_process.setProgram(args.takeFirst());
        m_process.setArguments(args);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
        if (!m_process.waitForReadyRead(10000))
            return false;
        return m_process.readLine().trimmed() == "ready";
    }
    ~LocalServers() { stop(); }
    void stop() {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(3000)) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

private:
    QProcess m_process;
};
