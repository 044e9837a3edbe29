#pragma once

#include "core/tool_deadlines.h"
#include "net/ip_address.h"

#include <QByteArray>
#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QTcpSocket;
class QTimer;

namespace velt {

class QueryHandler;
class RunContext;

// The shared event-driven TCP connection of the whois, quote and time tools (and the port
// scanner's leftover branch). One query at a time: a tool closes it, names itself in `CurrentTool`
// and connects; the connection's events then go to the handler of the tool named at the moment
// each event fires. Bytes become text one character per byte (Latin-1), and back the same way.
class ProjectWinsock : public QObject {
    Q_OBJECT
public:
    // The names the events route by, compared exactly.
    static inline const QString WhoisTool = QStringLiteral("Whois");
    static inline const QString PortScannerTool = QStringLiteral("Port Scanner");
    static inline const QString QodTool = QStringLiteral("QOD");
    static inline const QString TimeTool = QStringLiteral("Time");

    // A connect that the peer neither accepts nor refuses ends after this long.
    static constexpr int DefaultConnectTimeoutMs = LongestToolWaitMs;

    // The most bytes taken from the system for one data event.
    static constexpr qint64 ReadPieceBytes = 64 * 1024;

    explicit ProjectWinsock(RunContext& context, QObject* parent = nullptr);
    ~ProjectWinsock() override;

    // ---- routing ----
    // The tool in use. Without a binding the connection keeps it itself; the main window binds
    // its own `CurrentTool` here, so page selection and the tools share one value.
    QString currentTool() const;
    void setCurrentTool(const QString& tool);
    void bindCurrentTool(std::function<QString()> get, std::function<void(const QString&)> set);
    // The branch of one tool's events; nullptr removes it.
    void setHandler(const QString& tool, QueryHandler* handler);
    // The port scanner's branch ("Port Scanner": the connected event counts an open port, data is
    // dropped). The port scanner installs its handler here.
    void setPortScanHook(QueryHandler* hook) { setHandler(PortScannerTool, hook); }

    // ---- the connection ----
    // Starts connecting; a failure to start shows up later as a failed event of the starting tool.
    void Connect(const QString& host, quint16 port);
    // Sends the text, one byte per character.
    void SendData(const QString& text);
    // Closes from this side at once. No closed event follows.
    void Close();
    // 0 when closed; any other value while resolving, connecting, connected or closing.
    int State() const;

    RunContext& runContext() const { return m_context; }
    // Who runs the connection's own steps (activity steps, the finish after a server's close). The
    // window hands in its operation runner, so that a closing window waits for a finish under way.
    void setTaskRunner(std::function<void(QCoro::Task<>)> runner) { m_runner = std::move(runner); }
    void setConnectTimeout(int ms) { m_connectTimeoutMs = ms; }
    // Which family a server name may resolve to (the command line's -4/-6); IPv4 first by default.
    void setAddressChoice(AddressChoice choice) { m_choice = choice; }

signals:
    // The server closed the connection (before any tool's finish).
    void serverClosed();
    // The common finish after a server's close has run ("Complete" shown).
    void finished();

private:
    QueryHandler* handlerFor(const QString& tool) const;
    void onConnected();
    void onReadyRead();
    void onError(int socketError);
    QCoro::Task<> resolveThenConnect(QString host, quint16 port, quint64 query);
    bool connectNext();
    QCoro::Task<> closedByServer();
    QCoro::Task<> failedConnection(QueryHandler* handler, int code);
    void startDetached(QCoro::Task<> task);

    RunContext& m_context;
    QTcpSocket* m_socket = nullptr;
    QTimer* m_connectTimer = nullptr;
    QHash<QString, QueryHandler*> m_handlers;
    QString m_ownTool;
    std::function<QString()> m_getTool;
    std::function<void(const QString&)> m_setTool;
    std::function<void(QCoro::Task<>)> m_runner;
    QString m_startedBy; // the tool that connected: it hears of a failed connection
    quint64 m_generation = 0;
    // The addresses of the host not tried yet, in the order to try them (IPv4 first).
    QStringList m_untried;
    quint16 m_port = 0;
    bool m_resolving = false;
    AddressChoice m_choice = AddressChoice::PreferV4;
    int m_connectTimeoutMs = DefaultConnectTimeoutMs;
};

} // namespace velt
