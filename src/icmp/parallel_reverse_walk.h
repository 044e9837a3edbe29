#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>

namespace velt {

class RunContext;

// The fast IP scan of the command line: the reverse look-ups of prefix.first ... prefix.last run
// on a pool of their own threads, up to `inFlight` at once, and the names are handed on in address
// order as soon as they and every address before them are known. A stop leaves the addresses not
// yet looked up out.
class ParallelReverseWalk {
public:
    int inFlight = 64;

    // An address and its name, or "Not Found".
    std::function<void(const QString& address, const QString& name)> onName;

    QCoro::Task<> run(RunContext& context, QString prefix, int first, int last);
};

} // namespace velt
