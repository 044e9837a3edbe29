#include "net/name_resolution.h"

#include "core/app_info.h"
#include "core/run_context.h"
#include "net/address_text.h"
#include "net/sockets.h"
#include "platform/dialogs.h"
#include "platform/host_lookup.h"

#include <QCoroFuture>
#include <QCoroTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <chrono>

namespace velt {

namespace {

thread_local int t_lastError = 0;

HostEntry noted(HostEntry entry) {
    t_lastError = entry.error;
    return entry;
}

QString firstAddressText(const HostEntry& entry) {
    return entry.found() && !entry.addresses.isEmpty() ? AddressBytesToText(entry.addresses.first()) : QString();
}

qint32 firstAddressValue(const HostEntry& entry) {
    return entry.found() && !entry.addresses.isEmpty() ? addressBytesToValue(entry.addresses.first()) : NoAddress;
}

// The awaits stand in statements of their own: GCC 12 mishandles temporaries around a co_await
// nested inside a larger expression.
QCoro::Task<HostEntry> byNameOffThread(QString host) {
    QFuture<HostEntry> future = QtConcurrent::run([host] { return lookupHostByName(host); });
    HostEntry entry = co_await future;
    t_lastError = entry.error;
    co_return entry;
}

// A reverse lookup of an address of either family; an IPv4 one asks exactly as it always has.
HostEntry byAddress(const IpAddress& address) {
    return address.isV4() ? lookupHostByAddress(address.bytes()) : lookupHostByAddress(address);
}

QCoro::Task<HostEntry> byAddressOffThread(IpAddress address) {
    QFuture<HostEntry> future = QtConcurrent::run([address] { return byAddress(address); });
    HostEntry entry = co_await future;
    t_lastError = entry.error;
    co_return entry;
}

void show(const QString& text, Dialogs::Icon icon) {
    dialogs().message(ProductName, text, icon);
}

const QString FailedToInitialize = QStringLiteral("Windows Sockets Failed To Initialize.");
const QString InvalidIp = QStringLiteral("String Passed Is An Invalid IP.");
const QString CouldNotResolve = QStringLiteral("Could Not Resolve Hostname Using The IP Address.");

} // namespace

int lastResolverError() {
    return t_lastError;
}

// --- HostToAddressText

namespace {

// A dotted quad as typed needs no resolver (and no worker thread): the resolver would give it back.
std::optional<QString> typedIpv4(const QString& host) {
    const std::optional<IpAddress> literal = host == host.trimmed() ? IpAddress::parse(host) : std::nullopt;
    if (!literal || !literal->isV4())
        return std::nullopt;
    t_lastError = 0;
    return literal->text();
}

} // namespace

QString HostToAddressText(const QString& host) {
    if (const std::optional<QString> typed = typedIpv4(host))
        return *typed;
    return firstAddressText(noted(lookupHostByName(host)));
}

QCoro::Task<QString> HostToAddressText(RunContext&, QString host) {
    if (const std::optional<QString> typed = typedIpv4(host))
        co_return *typed;
    const HostEntry entry = co_await byNameOffThread(host);
    co_return firstAddressText(entry);
}

// --- AddressToHostName

QString AddressToHostName(const QString& address) {
    if (!StartSockets()) {
        show(FailedToInitialize, Dialogs::Icon::Error);
        return {};
    }
    const std::optional<IpAddress> value = toolAddress(address);
    if (!value) {
        show(InvalidIp, Dialogs::Icon::Error);
        EndSockets();
        return {};
    }
    const HostEntry entry = noted(byAddress(*value));
    if (!entry.found()) {
        show(CouldNotResolve, Dialogs::Icon::Information);
        EndSockets();
        return {};
    }
    const QString name = TrimAtNul(entry.name);
    EndSockets();
    return name;
}

QCoro::Task<QString> AddressToHostName(RunContext& context, QString address) {
    co_await context.activityTick();
    if (!StartSockets()) {
        show(FailedToInitialize, Dialogs::Icon::Error);
        co_return QString();
    }
    const std::optional<IpAddress> value = toolAddress(address);
    co_await context.activityTick();
    if (!value) {
        show(InvalidIp, Dialogs::Icon::Error);
        EndSockets();
        co_return QString();
    }
    const HostEntry entry = co_await byAddressOffThread(*value);
    if (!entry.found()) {
        show(CouldNotResolve, Dialogs::Icon::Information);
        EndSockets();
        co_return QString();
    }
    co_await context.activityTick();
    const QString name = TrimAtNul(entry.name);
    EndSockets();
    co_return name;
}

// --- AddressToHostNameQuiet

QString AddressToHostNameQuiet(const QString& address) {
    if (!StartSockets())
        return NotFoundText;
    const std::optional<IpAddress> value = toolAddress(address);
    if (!value) {
        EndSockets();
        return NotFoundText;
    }
    const HostEntry entry = noted(byAddress(*value));
    EndSockets();
    return entry.found() ? TrimAtNul(entry.name) : NotFoundText;
}

QCoro::Task<QString> AddressToHostNameQuiet(RunContext& context, QString address) {
    co_await context.activityTick();
    if (!StartSockets())
        co_return NotFoundText;
    const std::optional<IpAddress> value = toolAddress(address);
    co_await context.activityTick();
    if (!value) {
        EndSockets();
        co_return NotFoundText;
    }
    const HostEntry entry = co_await byAddressOffThread(*value);
    // One turn of the event loop, then a step: the lights move between the lookups of a long scan.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    co_await context.activityTick();
    EndSockets();
    co_return entry.found() ? TrimAtNul(entry.name) : NotFoundText;
}

// --- HostAddressesOf

HostAddresses HostAddressesOf(const QString& host, AddressChoice choice) {
    HostAddresses found = lookupHostAddresses(host, choice);
    t_lastError = found.error;
    return found;
}

QCoro::Task<HostAddresses> HostAddressesOf(RunContext&, QString host, AddressChoice choice) {
    // An address as typed is taken without a worker thread.
    if (IpAddress::parse(host)) {
        HostAddresses typed = lookupHostAddresses(host, choice);
        t_lastError = typed.error;
        co_return typed;
    }
    QFuture<HostAddresses> future = QtConcurrent::run([host, choice] { return lookupHostAddresses(host, choice); });
    HostAddresses found = co_await future;
    t_lastError = found.error;
    co_return found;
}

QString AddressToHostNameQuiet(const IpAddress& address) {
    if (address.isV4())
        return AddressToHostNameQuiet(address.text());
    const HostEntry entry = noted(lookupHostByAddress(address));
    return entry.found() ? TrimAtNul(entry.name) : NotFoundText;
}

QCoro::Task<QString> AddressToHostNameQuiet(RunContext& context, IpAddress address) {
    if (address.isV4()) {
        QCoro::Task<QString> lookup = AddressToHostNameQuiet(context, address.text());
        const QString name = co_await std::move(lookup);
        co_return name;
    }
    co_await context.activityTick();
    QFuture<HostEntry> future = QtConcurrent::run([address] { return lookupHostByAddress(address); });
    const HostEntry entry = co_await future;
    t_lastError = entry.error;
    co_await context.activityTick();
    co_return entry.found() ? TrimAtNul(entry.name) : NotFoundText;
}

// --- HostToAddress

qint32 HostToAddress(const QString& host) {
    const qint32 value = InetAddr(host);
    if (value != NoAddress) {
        t_lastError = 0;
        return value;
    }
    return firstAddressValue(noted(lookupHostByName(host)));
}

QCoro::Task<qint32> HostToAddress(RunContext& context, QString host) {
    co_await context.activityTick();
    const qint32 value = InetAddr(host);
    if (value != NoAddress) {
        t_lastError = 0;
        co_return value;
    }
    const HostEntry entry = co_await byNameOffThread(host);
    co_return firstAddressValue(entry);
}

} // namespace velt
