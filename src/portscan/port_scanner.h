#pragma once

#include "net/ip_address.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

namespace velt {

class DeadlineSocket;
class RunContext;

// One scanned port, as the result list shows it.
struct PortScanRow {
    int port = 0;
    bool open = false;
    QString status;   // "Open" or "Closed"
    QString service;  // the standard service name of the port ("Normally"), or empty
    QString response; // the identified answer of an open port, empty for a closed one
};

// What to scan.
struct PortScanRequest {
    bool local = true;          // 127.0.0.1; otherwise `host`
    QString host;               // remote host name or address of either family, resolved once at the start
    int beginPort = 1;          // 1..65535
    int endPort = 1;            // 1..65535; below beginPort means nothing to scan
    int timeoutMs = 500;        // bound of every connect and of the read of an open port
    bool probePrinters = false; // send the probe to raw print ports too (isRawPrintPort)
    // A name's family: by default its IPv4 address as always, else its IPv6 one (an IPv6 address
    // typed is used as it is); the command line's -4/-6 take one family only.
    AddressChoice choice = AddressChoice::PreferV4;
};

// The TCP connect scan: one port after the other, each connect bounded by the time-out; an open
// port gets the probe text (not a raw print port, unless asked) and one read of at most 2500 bytes, which the service
// identification names. Each port is reported through portScanned() as soon as it is known. Runs on a run context
// (status texts, four activity steps per port, the stop flag), so the window and the command line
// drive the same engine; no widget is known here.
class PortScanner : public QObject {
    Q_OBJECT
public:
    // Superseded: a new scan was started on this engine (Start again right after Stop) before
    // this one had wound down; it gave way at once and touched nothing after that.
    enum class Outcome { Finished, Stopped, HostNotFound, NothingToScan, Superseded };

    explicit PortScanner(QObject* parent = nullptr);
    ~PortScanner() override;

    static inline const QString LocalAddress = QStringLiteral("127.0.0.1");

    // The address a request scans: 127.0.0.1 for a local scan, else the remote host resolved once
    // (off the window's thread); the empty text when it does not resolve.
    QCoro::Task<QString> resolveTarget(RunContext& context, PortScanRequest request);

    // Scans the request's range. Counters restart at zero. Sets "Scanning Ports..." and, for each
    // port, "Scanning Port N On a.b.c.d". Ends after the current port once the context is
    // cancelled; stop() also abandons the pending connect or read at once.
    QCoro::Task<Outcome> scan(RunContext& context, PortScanRequest request);

    // Abandons the pending connect or read; the scan then ends after the current port.
    void stop();

    int portsScanned() const { return m_portsScanned; }
    int portsOpen() const { return m_portsOpen; }
    // The shared query connection counts a connect it makes while the port scanner is the tool.
    void countOpenPort() { ++m_portsOpen; }
    // The address of the scan under way (for the status line).
    QString remoteAddress() const { return m_address; }

signals:
    void portScanned(const velt::PortScanRow& row);

private:
    DeadlineSocket* m_socket;
    QString m_address;
    int m_portsScanned = 0;
    int m_portsOpen = 0;
    int m_generation = 0; // counts scans, so a wound-down one can see it was replaced
};

// The closing status text: "Finshed. 3 Ports Scanned, 0 Port(s) Open" (the program's own spelling).
QString portScanSummary(int portsScanned, int portsOpen);

} // namespace velt
