#pragma once

#include <QByteArray>
#include <QCoroTask>

namespace velt {

// One tool's branch of the shared query connection's events. The connection calls the handler of
// the tool named by `CurrentTool` when the event fires; a tool without a handler gets only the
// handling common to all tools.
class QueryHandler {
public:
    virtual ~QueryHandler() = default;
    // The connection stands.
    virtual void connected() {}
    // A piece of the answer, as received.
    virtual void dataArrived(const QByteArray& data) { Q_UNUSED(data); }
    // The server closed the connection; the tool's own finish, before the common one.
    virtual QCoro::Task<> serverClosed() { co_return; }
    // The connection could not be made or broke off (name not found, refused, timed out ...). The
    // code is the sockets error number whose text tells the user why. The common finish does not
    // follow: the handler ends its run itself.
    virtual QCoro::Task<> failed(int socketErrorCode) {
        Q_UNUSED(socketErrorCode);
        co_return;
    }
};

} // namespace velt
