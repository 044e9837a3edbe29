#include "platform/clock_setter.h"

#include <cerrno>
#include <ctime>

namespace velt {

namespace {

class SystemClockSetter final : public ClockSetter {
public:
    int setUtc(const QDateTime& utc) override {
        timespec ts{};
        ts.tv_sec = static_cast<time_t>(utc.toSecsSinceEpoch());
        ts.tv_nsec = 0;
        return clock_settime(CLOCK_REALTIME, &ts) == 0 ? 0 : errno;
    }
};

ClockSetter* installed = nullptr;

} // namespace

ClockSetter& clockSetter() {
    static SystemClockSetter system;
    return installed ? *installed : system;
}

void setClockSetter(ClockSetter* setter) {
    installed = setter;
}

} // namespace velt
