#include "icmp/awaited_lookups.h"

#include "core/run_context.h"
#include "net/address_text.h"
#include "net/name_resolution.h"

#include <QCoroFuture>
#include <QtConcurrent>

namespace velt::icmp_lookups {

namespace {

QString blockingAddressOf(QString host) {
    return HostToAddressText(host);
}

QString blockingQuietNameOf(QString address) {
    return AddressToHostNameQuiet(address);
}

} // namespace

QCoro::Task<QString> addressOf(RunContext& context, QString host) {
    co_await context.activityTick();
    QFuture<QString> future = QtConcurrent::run(&blockingAddressOf, host);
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
    if (InetAddr(address) == -1)
        co_return AddressToHostName(address);
    const QString name = co_await quietNameOf(context, address);
    if (name != NotFoundText)
        co_return name;
    // The failure's message box comes from the net room on the window's thread; the resolver has
    // just said no, so it says no again at once.
    co_return AddressToHostName(address);
}

} // namespace velt::icmp_lookups
