#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>

namespace velt {

class RunContext;

// Walks the addresses prefix.first ... prefix.last and looks up the name of each, at the run
// context's pace; stops before the next address once the run is cancelled.
class ReverseWalk {
public:
    // A new address is being looked up (its row appears before its name is known).
    std::function<void(const QString& address)> onAddress;
    // Its name, or "Not Found".
    std::function<void(const QString& address, const QString& name)> onName;

    QCoro::Task<> run(RunContext& context, QString prefix, int first, int last);
};

} // namespace velt
