#include "icmp/reverse_walk.h"

#include "core/run_context.h"
#include "icmp/awaited_lookups.h"
#include "net/name_resolution.h"

#include <QCoroTimer>

#include <chrono>

namespace velt {

QCoro::Task<> ReverseWalk::run(RunContext& context, QString prefix, int first, int last) {
    for (int octet = first; octet <= last; ++octet) {
        if (context.cancelled()) {
            context.setStatus(QStringLiteral("Cancelling Scan..."));
            break;
        }
        const QString address = prefix + QLatin1Char('.') + QString::number(octet);
        context.setStatus(QStringLiteral("Scanning IP Address: ") + address);
        if (onAddress)
            onAddress(address);
        co_await context.activityTick();
        const QString name = co_await icmp_lookups::quietNameOf(context, address);
        co_await context.activityTick();
        if (onName)
            onName(address, name.trimmed().isEmpty() ? NotFoundText : name);
        co_await context.activityTick();
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    }
}

} // namespace velt
