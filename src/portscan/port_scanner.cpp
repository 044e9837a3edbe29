#include "portscan/port_scanner.h"

#include "core/run_context.h"
#include "net/name_resolution.h"
#include "net/service_port.h"
#include "platform/deadline_socket.h"
#include "portscan/service_identification.h"

#include <QPointer>

#include <algorithm>

namespace velt {

PortScanner::PortScanner(QObject* parent) : QObject(parent), m_socket(new DeadlineSocket(this)) {}

PortScanner::~PortScanner() = default;

QString portScanSummary(int portsScanned, int portsOpen) {
    return QStringLiteral("Finshed. %1 Ports Scanned, %2 Port(s) Open").arg(portsScanned).arg(portsOpen);
}

QCoro::Task<QString> PortScanner::resolveTarget(RunContext& context, PortScanRequest request) {
    if (request.local)
        co_return LocalAddress;
    if (request.host.trimmed().isEmpty())
        co_return QString();
    // Surrounding blanks are typing slips, not part of a host name.
    const QString host = request.host.trimmed();
    const std::optional<IpAddress> literal = IpAddress::parse(host);
    if (request.choice == AddressChoice::PreferV4 && !(literal && !literal->isV4())) {
        const QString address = co_await HostToAddressText(context, host);
        if (!address.isEmpty())
            co_return address;
    }
    // No IPv4 address: an IPv6 address as typed, or the first IPv6 address of the name.
    QCoro::Task<HostAddresses> lookup = HostAddressesOf(
        context, host, request.choice == AddressChoice::PreferV4 ? AddressChoice::V6Only : request.choice);
    const HostAddresses found = co_await std::move(lookup);
    co_return found.addresses.isEmpty() ? QString() : found.addresses.constFirst().text();
}

void PortScanner::stop() {
    m_socket->abort();
}

QCoro::Task<PortScanner::Outcome> PortScanner::scan(RunContext& context, PortScanRequest request) {
    QPointer<PortScanner> self(this);
    const int generation = ++m_generation;
    // After every wait: the engine may be gone (closing window) or taken over by a newer scan.
    auto gone = [&] {
        return !self || generation != m_generation;
    };
    m_portsScanned = 0;
    m_portsOpen = 0;
    m_address.clear();
    m_socket->clearAbort();
    const int first = std::max(request.beginPort, 1);
    const int last = std::min(request.endPort, 65535);
    if (last < first)
        co_return Outcome::NothingToScan;

    m_socket->close();
    context.setStatus(QStringLiteral("Scanning Ports..."));
    const QString address = co_await resolveTarget(context, request);
    if (gone())
        co_return self ? Outcome::Superseded : Outcome::Stopped;
    if (address.isEmpty())
        co_return Outcome::HostNotFound;
    m_address = address;

    Outcome outcome = Outcome::Finished;
    for (int port = first; port <= last; ++port) {
        context.setStatus(QStringLiteral("Scanning Port %1 On %2").arg(port).arg(address));
        co_await context.activityTick();
        if (gone())
            co_return self ? Outcome::Superseded : Outcome::Stopped;
        const int error = co_await m_socket->connectTo(address, static_cast<quint16>(port), request.timeoutMs);
        if (gone())
            co_return self ? Outcome::Superseded : Outcome::Stopped;
        co_await context.activityTick();
        if (gone())
            co_return self ? Outcome::Superseded : Outcome::Stopped;
        PortScanRow row;
        row.port = port;
        row.service = serviceNameForPort(static_cast<quint16>(port));
        if (error != 0) {
            co_await context.activityTick();
            if (gone())
                co_return self ? Outcome::Superseded : Outcome::Stopped;
            row.status = QStringLiteral("Closed");
        } else {
            ++m_portsOpen;
            if (request.probePrinters || !isRawPrintPort(port))
                co_await m_socket->send(PortProbeText, request.timeoutMs);
            if (gone())
                co_return self ? Outcome::Superseded : Outcome::Stopped;
            co_await context.activityTick();
            if (gone())
                co_return self ? Outcome::Superseded : Outcome::Stopped;
            const QByteArray answer = co_await m_socket->readOnce(PortAnswerLimit, request.timeoutMs);
            if (gone())
                co_return self ? Outcome::Superseded : Outcome::Stopped;
            row.open = true;
            row.status = QStringLiteral("Open");
            row.response = identifyService(answer);
        }
        ++m_portsScanned;
        emit portScanned(row);
        co_await context.activityTick();
        if (gone())
            co_return self ? Outcome::Superseded : Outcome::Stopped;
        if (context.cancelled()) {
            outcome = Outcome::Stopped;
            break;
        }
        m_socket->close();
    }
    m_socket->close();
    co_return outcome;
}

} // namespace velt

// Meta-object code beside its class: a module linking this class needs no other (see velt_cli_module).
#include "moc_port_scanner.cpp"
