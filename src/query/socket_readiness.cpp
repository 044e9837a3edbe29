#include "query/socket_readiness.h"

#include <QCoroSignal>

#include <chrono>

namespace velt {

SocketReadiness::SocketReadiness(int fd, QSocketNotifier::Type type, QObject* parent)
    : QObject(parent), m_notifier(static_cast<qintptr>(fd), type) {
    m_notifier.setEnabled(false);
    connect(&m_notifier, &QSocketNotifier::activated, this, [this, fd] { emit ready(fd); });
}

QCoro::Task<bool> SocketReadiness::wait(int timeoutMs) {
    m_notifier.setEnabled(true);
    const auto fired = co_await qCoro(this, &SocketReadiness::ready, std::chrono::milliseconds(timeoutMs));
    m_notifier.setEnabled(false);
    co_return fired.has_value();
}

} // namespace velt

// Meta-object code beside its class: a module linking this class needs no other (see velt_cli_module).
#include "moc_socket_readiness.cpp"
