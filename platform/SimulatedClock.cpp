/*
 * Moves the simulated time by a number of seconds, ignoring NaN and infinities.
 */
#include "platform/SimulatedClock.h"

#include <cmath>

#include "engine/Saturate.h"

namespace fe::platform {

void SimulatedClock::Advance(double seconds) {
    if (!std::isfinite(seconds)) {
        return;
    }
    // 0.5 seconds gives 5,000,000 ticks.
    const auto ticks = engine::SaturateToInt64(std::round(seconds * 1e7));
    _now = _now + engine::TimeSpan(ticks);
}

}  // namespace fe::platform
