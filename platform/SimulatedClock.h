#pragma once

#include "platform/IDeviceClock.h"

namespace fe::platform {

// A device clock that moves only when told: by the real length of each frame the
// driver runs, and by the driver's clock commands. Runs are repeatable from a start time.
class SimulatedClock final : public IDeviceClock {
public:
    explicit SimulatedClock(engine::DateTime start) : _now(start) {}
    engine::DateTime Now() const override { return _now; }
    void Set(engine::DateTime now) { _now = now; }
    // Moves the clock by a number of seconds; negative values move it back, as a player can.
    void Advance(double seconds);

private:
    engine::DateTime _now;
};

}  // namespace fe::platform
