#include "icmp/neighbour_probe.h"

#include "core/run_context.h"
#include "icmp/echo.h"
#include "net/link_networks.h"
#include "net/neighbour_table.h"

#include "platform/datagram_nudge.h"

#include <QCoroTimer>

#include <chrono>
#include <memory>
#include <vector>

namespace velt {

namespace {

constexpr quint16 DiscardPort = 9;

QCoro::Task<> probe(RunContext& context, QString address, int waitMs) {
    EchoReply reply;
    const int status = co_await SendEcho(address, QStringLiteral("VNT"), reply, 64, waitMs,
                                         [&context] { return context.cancelled(); });
    if (status == EchoStatus::GeneralFailure && !reply.openFailure.isEmpty()) {
        // Any datagram makes the kernel resolve the neighbour; this one needs no privilege.
        if (const std::optional<IpAddress> target = IpAddress::parse(address))
            sendEmptyDatagram(*target, DiscardPort);
        co_await QCoro::sleepFor(std::chrono::milliseconds(waitMs));
    }
}

} // namespace

QCoro::Task<QHash<QString, QString>> NeighbourProbe::run(RunContext& context, QStringList addresses,
                                                         const LinkNetworks& networks) {
    QStringList near;
    for (const QString& address : addresses) {
        if (networks.onLink(address))
            near.append(address.trimmed());
    }
    for (qsizetype first = 0; first < near.size() && !context.cancelled(); first += std::max(1, inFlight)) {
        std::vector<QCoro::Task<>> batch;
        for (qsizetype i = first; i < std::min(near.size(), first + std::max(1, inFlight)); ++i) {
            context.setStatus(QStringLiteral("Probing ") + near.at(i));
            batch.push_back(probe(context, near.at(i), waitMs));
        }
        for (QCoro::Task<>& task : batch)
            co_await task;
    }
    const NeighbourTable neighbours = NeighbourTable::read(table);
    QHash<QString, QString> found;
    for (const QString& address : std::as_const(near)) {
        const QString hardware = neighbours.hardwareAddress(address);
        if (!hardware.isEmpty())
            found.insert(address, hardware);
    }
    co_return found;
}

} // namespace velt
