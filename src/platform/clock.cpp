#include "platform/clock.h"

#include <QElapsedTimer>

namespace velt {

namespace {

class MonotonicClock final : public Clock {
public:
    MonotonicClock() { m_timer.start(); }
    qint64 elapsedMs() const override { return m_timer.elapsed(); }

private:
    QElapsedTimer m_timer;
};

} // namespace

Clock& systemClock() {
    static MonotonicClock clock;
    return clock;
}

} // namespace velt
