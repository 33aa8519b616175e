#pragma once

#include <cstdint>

namespace fe::platform {

// Wakes the closed game when its next reminder falls due, so the reminder is shown on time.
class IWakeTimer {
public:
    virtual ~IWakeTimer() = default;
    // Replaces any armed wake with one at the instant (seconds since 1970 UTC).
    virtual void Arm(std::int64_t unixSeconds) = 0;
    virtual void Stop() = 0;
};

}  // namespace fe::platform
