#pragma once

#include <QCoroTask>
#include <QObject>
#include <QSocketNotifier>

namespace velt {

// Awaits a plain socket becoming readable or writable while the event loop runs on. (The
// notifier's own signal carries a private tag that cannot be awaited safely, hence this relay.)
class SocketReadiness : public QObject {
    Q_OBJECT
public:
    SocketReadiness(int fd, QSocketNotifier::Type type, QObject* parent = nullptr);

    // True when the socket became ready within the time given.
    QCoro::Task<bool> wait(int timeoutMs);

signals:
    void ready(int fd);

private:
    QSocketNotifier m_notifier;
};

} // namespace velt
