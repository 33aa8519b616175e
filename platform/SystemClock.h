#pragma once

#include "platform/IDeviceClock.h"

namespace fe::platform {

// The machine's real local time, for the desktop game.
class SystemClock final : public IDeviceClock {
public:
    engine::DateTime Now() const override;
};

}  // namespace fe::platform
