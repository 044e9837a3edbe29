#pragma once

#include <QCoroTask>
#include <QObject>

#include <functional>

namespace velt {

// The steps a query connection runs on its own (activity steps, the finish after the server
// closed) belong to whoever made the connection: it waits for them before the connection goes, so
// that none is left suspended on a connection that no longer exists.
class ConnectionTasks : public QObject {
    Q_OBJECT
public:
    // What the connection hands its steps to (ProjectWinsock::setTaskRunner). The runner must not
    // outlive this object's drain().
    std::function<void(QCoro::Task<>)> runner();
    // Steps handed to the runner that have not ended yet.
    int running() const { return m_running; }
    // Returns once every task handed to the runner has ended. There is no limit: a task still
    // suspended on the connection would resume into freed memory if the connection went first,
    // and every step a task waits for has a deadline of its own.
    QCoro::Task<> drain();

signals:
    // The last task handed to the runner has ended.
    void idle();

private:
    void taskEnded();

    int m_running = 0;
};

} // namespace velt
