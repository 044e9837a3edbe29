#include "core/wait.h"

#include "core/text_services.h"

#include <QCoroTimer>

#include <algorithm>
#include <chrono>

namespace velt {

QCoro::Task<> WaitSeconds(double seconds, const Clock& clock) {
    const qint64 start = clock.elapsedMs();
    // Compared in single precision, as the requested value is a short typed number.
    const float wanted = static_cast<float>(seconds);
    auto elapsed = [&] {
        return static_cast<float>(clock.elapsedMs() - start) / 1000.0f;
    };
    do {
        // Sleep in short slices so a clock of the test's own, or a slept-through suspend, is seen soon.
        const qint64 remainingMs = static_cast<qint64>((wanted - elapsed()) * 1000.0f) + 1;
        co_await QCoro::sleepFor(std::chrono::milliseconds(std::clamp<qint64>(remainingMs, 0, 50)));
    } while (wanted >= elapsed());
}

QCoro::Task<> WaitSeconds(const QString& seconds, const Clock& clock) {
    co_await WaitSeconds(leadingNumber(seconds), clock);
}

} // namespace velt
