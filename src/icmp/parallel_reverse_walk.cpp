#include "icmp/parallel_reverse_walk.h"

#include "core/run_context.h"
#include "net/name_resolution.h"

#include <QCoroFuture>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>
#include <vector>

namespace velt {

namespace {

QString quietName(QString address) {
    const QString name = AddressToHostNameQuiet(address);
    return name.trimmed().isEmpty() ? NotFoundText : name;
}

} // namespace

QCoro::Task<> ParallelReverseWalk::run(RunContext& context, QString prefix, int first, int last) {
    // A pool of its own: the look-ups block their threads, and the global pool has one per core.
    auto pool = std::make_shared<QThreadPool>();
    pool->setMaxThreadCount(std::max(1, inFlight));
    std::vector<QString> addresses;
    std::vector<QFuture<QString>> names;
    for (int octet = first; octet <= last; ++octet) {
        addresses.push_back(prefix + QLatin1Char('.') + QString::number(octet));
        names.push_back(QtConcurrent::run(pool.get(), &quietName, addresses.back()));
    }
    co_await context.activityTick();
    for (size_t i = 0; i < names.size(); ++i) {
        if (context.cancelled()) {
            context.setStatus(QStringLiteral("Cancelling Scan..."));
            pool->clear(); // the look-ups not yet begun are dropped
            break;
        }
        context.setStatus(QStringLiteral("Scanning IP Address: ") + addresses[i]);
        QFuture<QString> future = names[i];
        const QString name = co_await future;
        if (onName)
            onName(addresses[i], name);
    }
    // The running look-ups end on their own; the pool waits for them on its way out.
    pool->waitForDone();
}

} // namespace velt
