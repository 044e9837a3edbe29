#include "icmp/awaited_lookups.h"

#include "core/run_context.h"
#include "net/address_text.h"
#include "net/name_resolution.h"

#include <QCoroFuture>
#include <QtConcurrent>

namespace velt::icmp_lookups {

namespace {

QString blockingAddressOf(QString host, AddressChoice choice) {
    const std::optional<IpAddress> literal = IpAddress::parse(host);
    if (literal && !literal->isV4())
        return choice == AddressChoice::V4Only ? QString() : literal->text();
    if (choice != AddressChoice::V6Only) {
        const QString v4 = HostToAddressText(host);
        if (!v4.isEmpty() || choice == AddressChoice::V4Only || literal)
            return v4;
    }
    const HostAddresses six = HostAddressesOf(host, AddressChoice::V6Only);
    return six.found() && !six.addresses.isEmpty() ? six.addresses.first().text() : QString();
}

QString blockingQuietNameOf(QString address) {
    return AddressToHostNameQuiet(address);
}

} // namespace

QCoro::Task<QString> addressOf(RunContext& context, QString host, AddressChoice choice) {
    co_await context.activityTick();
    // An address as typed asks no resolver: it needs no worker thread either.
    if (IpAddress::parse(host) && host == host.trimmed())
        co_return blockingAddressOf(host, choice);
    QFuture<QString> future = QtConcurrent::run(&blockingAddressOf, host, choice);
    const QString address = co_await future;
    co_return address;
}

QCoro::Task<QString> quietNameOf(RunContext& context, QString address) {
    co_await context.activityTick();
    QFuture<QString> future = QtConcurrent::run(&blockingQuietNameOf, address);
    const QString name = co_await future;
    co_await context.activityTick();
    co_return name;
}

QCoro::Task<QString> nameOf(RunContext& context, QString address) {
    // Not an address: the net room's message comes at once, without a look-up.
    if (!toolAddress(address)) {
        const QString none = AddressToHostName(address);
        co_return none;
    }
    // The look-up and its failure message both through the awaited form: a dead resolver must not
    // hold up the window a second time on the way to its message.
    QCoro::Task<QString> lookup = AddressToHostName(context, address);
    const QString name = co_await std::move(lookup);
    co_return name;
}

} // namespace velt::icmp_lookups
