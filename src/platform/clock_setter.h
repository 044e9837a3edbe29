#pragma once

#include <QDateTime>

namespace velt {

// Setting the system clock goes through this seam, so that the time tool can be tried without
// touching the real clock (and tests never do).
class ClockSetter {
public:
    virtual ~ClockSetter() = default;
    // Sets the system clock to the UTC moment; 0 when it was set, otherwise the error number
    // (EPERM without the right to set the clock, CAP_SYS_TIME).
    virtual int setUtc(const QDateTime& utc) = 0;
};

// The setter in use: the system's own unless another was installed.
ClockSetter& clockSetter();
// Installs a stand-in; nullptr puts the system's back.
void setClockSetter(ClockSetter* setter);

} // namespace velt
