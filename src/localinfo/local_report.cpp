#include "localinfo/local_report.h"

#include "core/run_context.h"
#include "localinfo/connection_status.h"
#include "localinfo/mac_address.h"
#include "localinfo/memory_figure.h"
#include "net/dns_server_list.h"
#include "net/local_addresses.h"
#include "net/name_resolution.h"
#include "platform/host_lookup.h"
#include "platform/user_identity.h"

#include <QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

namespace velt {

namespace {

const QString blank = QStringLiteral(" ");

// Runs a blocking source on the thread pool and waits for it without holding the event loop.
//
// Calls awaited in these coroutines take no temporary with a destructor as an argument (they are
// made into a named task first): the compiler of Debian 12 (GCC 12) destroys such a temporary
// twice when it appears inside an awaited expression.
template <typename Function> auto offThread(Function function) -> QCoro::Task<decltype(function())> {
    const auto future = QtConcurrent::run(std::move(function));
    co_return co_await future;
}

QString primaryAddressOf(const SystemFacts& facts, const QList<Ipv4InterfaceAddress>& interfaces) {
    if (const auto route = facts.defaultRouteInterface())
        for (const Ipv4InterfaceAddress& entry : interfaces)
            if (entry.interfaceName == *route)
                return entry.address;
    for (const Ipv4InterfaceAddress& entry : interfaces)
        if (!entry.address.startsWith(QLatin1String("127.")))
            return entry.address;
    return QStringLiteral("127.0.0.1");
}

} // namespace

LocalReportSources LocalReportSources::machine() {
    LocalReportSources sources;
    sources.hostName = [] {
        return localHostName();
    };
    sources.primaryAddress = [] {
        return primaryAddressOf(SystemFacts(), ipv4InterfaceAddresses());
    };
    sources.addressToHostName = [](RunContext& context, QString address) {
        return AddressToHostName(context, std::move(address));
    };
    sources.localAddresses = [] {
        return GetLocalAddresses();
    };
    sources.interfaceAddresses = [] {
        return ipv4InterfaceAddresses();
    };
    sources.ipv6Addresses = [] {
        return ipv6InterfaceAddresses();
    };
    sources.dnsServers = [] {
        return LoadDNSServerList();
    };
    sources.userName = [] {
        return loggedOnUserName();
    };
    sources.domainController = [] {
        return queryDomainController();
    };
    return sources;
}

QStringList reportedIpv6Addresses(const QList<Ipv6InterfaceAddress>& interfaces) {
    // 0 global, 1 unique-local, 2 link-local; -1 not listed (loopback, unspecified, multicast).
    auto rank = [](const Ipv6InterfaceAddress& entry) {
        const QByteArray& bytes = entry.address.bytes();
        const auto first = static_cast<uchar>(bytes[0]);
        const auto second = static_cast<uchar>(bytes[1]);
        if (!entry.up || entry.loopback || entry.address.isV4() || first == 0xff)
            return -1;
        if (bytes == QByteArray(15, '\0') + '\1' || bytes == QByteArray(16, '\0'))
            return -1;
        if (first == 0xfe && (second & 0xc0) == 0x80)
            return 2;
        if ((first & 0xfe) == 0xfc)
            return 1;
        return 0;
    };
    QStringList texts;
    for (int wanted = 0; wanted <= 2; ++wanted) {
        for (const Ipv6InterfaceAddress& entry : interfaces) {
            if (rank(entry) == wanted)
                texts.append(entry.address.text());
        }
    }
    return texts;
}

QCoro::Task<> buildLocalReport(RunContext& context, LocalReportSources sources,
                               std::function<bool(const ReportRow&)> addRow) {
    bool done = false;
    // Ends the activity once, whichever way the build ends.
    auto finish = [&]() -> QCoro::Task<> {
        if (!done) {
            done = true;
            co_await context.activityDone();
        }
    };
    auto stopped = [&] {
        return context.cancelled();
    };
    // Adds a row; false when the build is to stop.
    auto row = [&](const QString& name, const QString& value) {
        return !stopped() && addRow({name, value});
    };

    co_await context.activityTick();
    const SystemFacts& facts = sources.system;

    if (!row(QStringLiteral("--- Network Information"), blank))
        co_return co_await finish();

    context.setStatus(QStringLiteral("Retrieving Local Hostname"));
    if (!row(QStringLiteral("Local Hostname"), sources.hostName ? sources.hostName() : QString()))
        co_return co_await finish();

    context.setStatus(QStringLiteral("Retrieving Resolved Hostname"));
    if (sources.primaryAddress && sources.addressToHostName) {
        const QString address = sources.primaryAddress();
        auto lookup = sources.addressToHostName(context, address);
        const QString name = co_await lookup;
        if (!row(QStringLiteral("Resolved Hostname"), name))
            co_return co_await finish();
    }

    context.setStatus(QStringLiteral("Retrieving Local IP Address"));
    QStringList addresses = sources.localAddresses ? sources.localAddresses() : QStringList();
    if (addresses.isEmpty())
        addresses = {QString()};

    context.setStatus(QStringLiteral("Retrieving MAC Address"));
    const QList<Ipv4InterfaceAddress> interfaces =
        sources.interfaceAddresses ? sources.interfaceAddresses() : QList<Ipv4InterfaceAddress>();
    const QString adapterList = adapterAddressList(addresses, interfaces, facts);
    // An empty list has no entries at all, not one empty entry.
    const QStringList adapters = adapterList.isEmpty() ? QStringList() : adapterList.split(QLatin1Char('|'));

    for (qsizetype i = 0; i < addresses.size(); ++i) {
        if (!row(QStringLiteral("NIC #%1 IP Address").arg(i), addresses[i]))
            co_return co_await finish();
        if (i < adapters.size() && !row(QStringLiteral("NIC #%1 MAC Address").arg(i), adapters[i]))
            co_return co_await finish();
    }
    // The IPv6 addresses after the IPv4 ones; a machine without IPv6 gets no such row.
    if (sources.ipv6Addresses) {
        for (const QString& address : reportedIpv6Addresses(sources.ipv6Addresses())) {
            if (!row(QStringLiteral("IPv6 Address"), address))
                co_return co_await finish();
        }
    }

    context.setStatus(QStringLiteral("Retrieving Connection Status"));
    const ConnectionState connection = connectionState(facts);
    if (!row(QStringLiteral("Connection Status"), connectionStatusText(connection)))
        co_return co_await finish();
    context.setStatus(QStringLiteral("Retrieving Connection Type"));
    if (!row(QStringLiteral("Connection Type"), connectionText(connection)))
        co_return co_await finish();

    const QStringList dnsServers = sources.dnsServers ? sources.dnsServers() : QStringList();
    // The rest of the report needs no network wait: the toolbar is free again from here on.
    co_await finish();

    for (qsizetype k = 0; k < dnsServers.size(); ++k) {
        context.setStatus(QStringLiteral("Retrieving DNS Server #%1").arg(k + 1));
        if (!row(QStringLiteral("DNS Server #%1").arg(k + 1), dnsServers[k]))
            co_return;
    }

    context.setStatus(QStringLiteral("Retrieving Network User Name"));
    if (!row(QStringLiteral("Network User Name"), sources.userName ? sources.userName() : QString()))
        co_return;
    context.setStatus(QStringLiteral("Retrieving Workstation ID"));
    QString workstation = sources.hostName ? sources.hostName() : QString();
    if (!row(QStringLiteral("Workstation ID"), workstation.isEmpty() ? QStringLiteral("?") : workstation))
        co_return;

    context.setStatus(QStringLiteral("Retrieving PDC Server Name"));
    DomainController controller;
    if (sources.domainController) {
        auto query = offThread(sources.domainController);
        controller = co_await query;
    }
    if (!row(QStringLiteral("PDC Server Name"), controller.name))
        co_return;
    context.setStatus(QStringLiteral("Retrieving PDC Server Time"));
    if (!row(QStringLiteral("PDC Server Time"), controller.time))
        co_return;
    context.setStatus(QStringLiteral("Retrieving Winsock Version"));
    if (!row(QStringLiteral("Winsock Version"), QStringLiteral("1.1")))
        co_return;
    if (!row(blank, blank) || !row(QStringLiteral("--- Windows Information"), blank))
        co_return;

    context.setStatus(QStringLiteral("Retrieving Windows Version"));
    const QString osName = facts.osName();
    if (!row(QStringLiteral("Windows Version"), osName.isEmpty() ? QStringLiteral("Unknown") : osName))
        co_return;
    context.setStatus(QStringLiteral("Retrieving Windows Build Number"));
    const QString kernel = facts.kernelRelease();
    if (!kernel.isEmpty() && !row(QStringLiteral("Windows Build Number"), kernel))
        co_return;
    context.setStatus(QStringLiteral("Retrieving Windows Directory"));
    if (!row(QStringLiteral("Windows Directory"), facts.configDirectory()))
        co_return;
    context.setStatus(QStringLiteral("Retrieving Windows Service Pack"));
    if (!row(QStringLiteral("Windows Service Pack"), QStringLiteral("None Found")))
        co_return;
    context.setStatus(QStringLiteral("Retrieving Windows Up Time"));
    const std::optional<qint64> uptime = facts.uptimeMs();
    if (uptime && !row(QStringLiteral("Windows Up Time"), upTimeText(*uptime)))
        co_return;
    if (!row(blank, blank) || !row(QStringLiteral("--- System Information"), blank))
        co_return;

    const CpuFacts cpu = facts.cpu();
    context.setStatus(QStringLiteral("Retrieving Processor Type"));
    if (!row(QStringLiteral("Processor Type"), cpu.name.isEmpty() ? QStringLiteral("Unknown") : cpu.name))
        co_return;
    context.setStatus(QStringLiteral("Retrieving Number of Processors"));
    if (cpu.count > 0 && !row(QStringLiteral("Number of Processors"), QString::number(cpu.count)))
        co_return;

    const MemoryFigures memory = facts.memory();
    if (memory.valid) {
        const std::pair<QString, quint64> figures[] = {
            {QStringLiteral("Total Physical Memory"), memory.totalPhysical},
            {QStringLiteral("Free Physical Memory"), memory.freePhysical},
            {QStringLiteral("Total Virtual Memory"), memory.totalVirtual},
            {QStringLiteral("Free Virtual Memory"), memory.freeVirtual},
        };
        for (const auto& [name, bytes] : figures) {
            context.setStatus(QStringLiteral("Retrieving ") + name);
            if (!row(name, memoryFigureText(bytes)))
                co_return;
        }
    }

    context.setStatus(QStringLiteral("Localhost Information Loaded"));
}

} // namespace velt
