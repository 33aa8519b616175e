#pragma once

#include "app/IGameService.h"
#include "platform/IDeviceClock.h"

namespace fe {

// The game clock on the device's own local time (there is no time server).
class MockGameService final : public IGameService {
public:
    explicit MockGameService(const platform::IDeviceClock& clock) : _clock(clock) {}
    engine::DateTime GetServerDateTime() const override { return _clock.Now(); }

private:
    const platform::IDeviceClock& _clock;
};

}  // namespace fe
