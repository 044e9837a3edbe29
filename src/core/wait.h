#pragma once

#include "platform/clock.h"

#include <QCoroTask>
#include <QString>

namespace velt {

// Waits the given number of seconds while the event loop goes on serving painting, clicks and
// socket events; returns once more time than asked for has passed. Fractions are allowed; zero
// or less still yields to the event loop once.
QCoro::Task<> WaitSeconds(double seconds, const Clock& clock = systemClock());

// The same for a typed value such as the ping delay box: its leading number counts.
QCoro::Task<> WaitSeconds(const QString& seconds, const Clock& clock = systemClock());

} // namespace velt
