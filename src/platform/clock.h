#pragma once

#include <QtGlobal>

namespace velt {

// Elapsed-time source for waits. The default is monotonic, so waits are right across midnight
// and across changes of the wall clock; tests may put a clock of their own in its place.
class Clock {
public:
    virtual ~Clock() = default;
    virtual qint64 elapsedMs() const = 0;
};

// The process-wide clock used when none is given.
Clock& systemClock();

} // namespace velt
