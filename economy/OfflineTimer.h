#pragma once

#include <string>

#include "economy/TimerEventArgs.h"
#include "engine/Component.h"
#include "engine/Listeners.h"

namespace fe {

// Counts the production cycle of one business with the frame time, reports progress, and
// says how many cycles are complete. Its state can be stored at pause and read back at
// resume or at the next start, so that time away becomes completed cycles.
class OfflineTimer : public engine::Component {
public:
    static constexpr const char* TimeKeyPrefix = "timer_currentTime_";
    static constexpr const char* DurationKeyPrefix = "timer_duration_";
    static constexpr const char* RunningKeyPrefix = "timer_isRunning_";

    void Update() override;

    void StartTimer(float duration);
    // Ends the run, and with it any chain.
    void StopTimer(double times);
    // Runs the cycles back to back, as a managed business does: a cycle that completes within
    // a frame starts the next one, of nextDuration seconds, at once with the time left over,
    // and Stopped reports every cycle completed in that frame while the run goes on. Called
    // again, it only changes the length of the cycles still to come.
    void Chain(float nextDuration);
    void ResetTimer() { _currentTime = 0.0f; }
    void Finish() { _currentTime = _duration; }
    void Restore();
    void Restore(float sleepDelta);
    void Save();
    void ResetSave();

    bool IsRunning() const { return _isRunning; }
    bool IsChained() const { return _chained; }
    float Elapsed() const { return _currentTime; }
    float Duration() const { return _duration; }

    // The timer's number, the suffix of its stored keys; set in the scene.
    int Id = 0;
    engine::Listeners<> Started;
    engine::Listeners<const TimerEventArgs&> Tick;
    engine::Listeners<const StoppedTimerEventArgs&> Stopped;

private:
    void CompleteChainedCycles();
    void ReportCompleted(double times);
    std::string Key(const char* prefix) const { return prefix + std::to_string(Id); }

    bool _isRunning = false;
    float _duration = 0.0f;
    float _currentTime = 0.0f;
    bool _noLoop = false;
    bool _chained = false;
    float _nextDuration = 0.0f;
};

}  // namespace fe
