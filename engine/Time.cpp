#include "engine/Time.h"

#include <cmath>

namespace fe::engine {

void Time::BeginFrame(double realSeconds) {
    // A negative or non-finite frame length would run time backwards; treat it as an empty frame.
    if (!std::isfinite(realSeconds) || realSeconds < 0.0) {
        realSeconds = 0.0;
    }
    _unscaledDeltaTime = static_cast<float>(realSeconds);
    _deltaTime = static_cast<float>(realSeconds * _timeScale);
    _realtime += realSeconds;
    _time += realSeconds * _timeScale;
    ++_frameCount;
}

}  // namespace fe::engine
