#pragma once

#include "engine/DateTime.h"

namespace fe::platform {

// The device's local date and time. Every time stamp of the game comes from here,
// so moving this clock moves offline earnings, refills and timers as a phone's clock would.
class IDeviceClock {
public:
    virtual ~IDeviceClock() = default;
    virtual engine::DateTime Now() const = 0;
};

}  // namespace fe::platform
