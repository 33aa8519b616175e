#pragma once

#include <cstdint>

namespace fe::engine {

// Frame time as the game sees it. The front end hands each frame's real length to
// the engine; the scaled time follows the time scale, the real time does not.
class Time {
public:
    float DeltaTime() const { return _deltaTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0.0f ? 0.0f : scale; }
    // Scaled seconds since the engine started.
    double TimeSinceStartup() const { return _time; }
    // Real seconds since the engine started.
    double RealtimeSinceStartup() const { return _realtime; }
    // Scaled seconds since the active scene finished loading.
    double TimeSinceLevelLoad() const { return _time - _levelLoadTime; }
    std::int64_t FrameCount() const { return _frameCount; }

    void BeginFrame(double realSeconds);
    void MarkLevelLoad() { _levelLoadTime = _time; }

private:
    float _deltaTime = 0.0f;
    float _unscaledDeltaTime = 0.0f;
    float _timeScale = 1.0f;
    double _time = 0.0;
    double _realtime = 0.0;
    double _levelLoadTime = 0.0;
    std::int64_t _frameCount = 0;
};

}  // namespace fe::engine
