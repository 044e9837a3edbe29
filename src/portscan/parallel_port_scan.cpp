#include "portscan/parallel_port_scan.h"

#include "core/run_context.h"
#include "net/winsock_codes.h"
#include "platform/tcp_probe_batch.h"
#include "portscan/service_identification.h"

#include <QCoroFuture>
#include <QCoroSignal>
#include <QFutureWatcher>
#include <QMutex>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>
#include <map>
#include <memory>
#include <vector>

namespace velt {

namespace {

// What the worker and the caller's thread share: the finished ports waiting for their turn and
// the stop flag.
struct Shared {
    QMutex mutex;
    std::vector<ParallelPortScan::Port> ready; // in port order, not yet handed on
    std::atomic<bool> stop{false};
};

} // namespace

QCoro::Task<bool> ParallelPortScan::run(RunContext& context, quint32 address, int first, int last) {
    const bool ran = co_await run(context, IpAddress::fromIpv4(address), first, last);
    co_return ran;
}

QCoro::Task<bool> ParallelPortScan::run(RunContext& context, IpAddress host, int first, int last) {
    auto shared = std::make_shared<Shared>();
    TcpProbeBatch batch;
    batch.host = host;
    batch.firstPort = first;
    batch.lastPort = last;
    batch.inFlight = inFlight;
    batch.timeoutMs = timeoutMs;
    batch.probe = probe;
    batch.readSize = readSize;
    if (!probePrinters)
        batch.probes = [](int port) {
            return !isRawPrintPort(port);
        };

    // On the worker: results come in the order the attempts end; they leave in port order.
    auto work = [batch, shared]() {
        std::map<int, ParallelPortScan::Port> early;
        int nextPort = batch.firstPort;
        return runTcpProbeBatch(
            batch,
            [&](TcpProbeResult&& result) {
                // A port the stop ended before its result is left out, as a stopped scan promises.
                if (shared->stop && result.error == WSAEINTR)
                    return;
                early.emplace(result.port,
                              ParallelPortScan::Port{result.port, result.open, std::move(result.answer), result.error});
                std::vector<ParallelPortScan::Port> inOrder;
                for (auto it = early.begin(); it != early.end() && it->first == nextPort; it = early.erase(it)) {
                    inOrder.push_back(std::move(it->second));
                    ++nextPort;
                }
                if (inOrder.empty())
                    return;
                QMutexLocker lock(&shared->mutex);
                for (auto& port : inOrder)
                    shared->ready.push_back(std::move(port));
            },
            shared->stop);
    };
    QFuture<bool> future = QtConcurrent::run(work);

    auto handOn = [this, shared]() {
        std::vector<Port> ports;
        {
            QMutexLocker lock(&shared->mutex);
            ports.swap(shared->ready);
        }
        for (const Port& port : ports) {
            if (onPort)
                onPort(port);
        }
    };
    // Rows go out a few milliseconds after they are found; the stop is passed on as soon as seen,
    // and the end of the scan ends the wait at once.
    QFutureWatcher<bool> watcher;
    watcher.setFuture(future);
    while (!future.isFinished()) {
        co_await qCoro(&watcher, &QFutureWatcher<bool>::finished, std::chrono::milliseconds(5));
        if (context.cancelled())
            shared->stop = true;
        handOn();
    }
    const bool made = future.result();
    handOn();
    co_return made;
}

} // namespace velt
