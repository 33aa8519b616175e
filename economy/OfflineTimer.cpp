#include "economy/OfflineTimer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/ISettings.h"
#include "engine/LogWriter.h"
#include "engine/SettingsBackup.h"

namespace fe {

namespace {

using ValueType = engine::ISettings::ValueType;

}  // namespace

void OfflineTimer::Update() {
    if (!_isRunning) {
        return;
    }
    if (_duration <= _currentTime) {
        // A run started in this process is one cycle; a run restored in a new process
        // counts every whole cycle that fits into the time it was away.
        double times = _noLoop ? 1.0 : static_cast<double>(std::floor(_currentTime / _duration));
        // A restored time far beyond a tiny duration overflows the single-precision count;
        // the double one is always finite.
        if (std::isinf(times)) {
            times = std::floor(static_cast<double>(_currentTime) / static_cast<double>(_duration));
        }
        if (!_chained) {
            StopTimer(times);
            return;
        }
        // The time away was paid as a whole; the chain goes on with a fresh cycle and this
        // frame already counts for it.
        _currentTime = 0.0f;
        _duration = _nextDuration;
        if (times != 0.0) {
            ReportCompleted(times);
        }
    }
    TimerEventArgs args;
    args.CurrentTime = _currentTime;
    args.PercentComplete = _currentTime / _duration;
    args.Duration = _duration;
    Tick.Invoke(GetEngine().GetLog(), "OfflineTimer.Tick", args);
    _currentTime += GetEngine().GetTime().DeltaTime();
    if (_chained && _duration <= _currentTime) {
        CompleteChainedCycles();
    }
}

void OfflineTimer::CompleteChainedCycles() {
    // Counted in double precision, so the time left over is not rounded away cycle by cycle.
    double left = static_cast<double>(_currentTime) - static_cast<double>(_duration);
    double times = 1.0;
    const double next = _nextDuration;
    if (left >= next) {
        const double more = std::floor(left / next);
        left -= more * next;
        times += more;
    }
    _duration = _nextDuration;
    _currentTime = static_cast<float>(std::max(left, 0.0));
    if (_duration <= _currentTime) {
        // Single precision can round the rest up to a whole cycle; that cycle is paid now.
        _currentTime = 0.0f;
        times += 1.0;
    }
    ReportCompleted(times);
}

void OfflineTimer::ForgetStoredRun() {
    // A cycle stored at a pause and then completed in a chain must not be restored again
    // after a kill: the next start would pay its time away twice.
    if (!_storedRunning) {
        return;
    }
    _storedRunning = false;
    auto& settings = GetEngine().GetSettings();
    settings.SetFloat(Key(TimeKeyPrefix), 0.0f);
    settings.SetFloat(Key(DurationKeyPrefix), 0.0f);
    settings.SetInt(Key(RunningKeyPrefix), 0);
}

void OfflineTimer::ReportCompleted(double times) {
    if (_chained) {
        ForgetStoredRun();
    }
    StoppedTimerEventArgs args;
    args.Times = times;
    Stopped.Invoke(GetEngine().GetLog(), "OfflineTimer.Stopped", args);
}

void OfflineTimer::Chain(float nextDuration) {
    // A chain needs a length to go on with; anything else leaves the run as it is.
    if (!(nextDuration > 0.0f) || !std::isfinite(nextDuration)) {
        return;
    }
    _chained = true;
    _nextDuration = nextDuration;
}

void OfflineTimer::StartTimer(float duration) {
    if (_isRunning) {
        return;
    }
    _isRunning = true;
    _duration = duration;
    _currentTime = 0.0f;
    _noLoop = true;
    Started.Invoke(GetEngine().GetLog(), "OfflineTimer.Started");
}

void OfflineTimer::StopTimer(double times) {
    _isRunning = false;
    _chained = false;
    if (times != 0.0) {
        ReportCompleted(times);
    }
    _currentTime = 0.0f;
    _storedRunning = false;
    auto& settings = GetEngine().GetSettings();
    settings.SetFloat(Key(TimeKeyPrefix), 0.0f);
    settings.SetFloat(Key(DurationKeyPrefix), 0.0f);
    settings.SetInt(Key(RunningKeyPrefix), 0);
}

void OfflineTimer::Restore() {
    auto& settings = GetEngine().GetSettings();
    auto& log = GetEngine().GetLog();
    const std::string runningKey = Key(RunningKeyPrefix);
    const std::string durationKey = Key(DurationKeyPrefix);
    const std::string timeKey = Key(TimeKeyPrefix);
    // A key of the wrong type reads as its default; its value is kept under a backup key
    // first, so the save that follows cannot overwrite the only copy.
    const auto wrongType = [&](const std::string& key, ValueType expected, const char* what) {
        if (const auto backup = engine::SettingsBackup::KeepIfNot(settings, key, expected)) {
            log.Write(
                fmt::format("OfflineTimer {}: stored \"{}\" is not a {}; it is kept under \"{}\" and reads as its "
                            "default",
                            Id, key, what, *backup));
            return true;
        }
        return false;
    };
    wrongType(runningKey, ValueType::Int, "whole number");
    const bool durationLost = wrongType(durationKey, ValueType::Float, "number");
    wrongType(timeKey, ValueType::Float, "number");

    const bool running = settings.GetInt(runningKey, 0) != 0;
    const float duration = settings.GetFloat(durationKey, 1.0f);
    float current = settings.GetFloat(timeKey, 0.0f);

    // Every save of a running cycle writes its positive duration, so anything else is a
    // damaged record: the cycle is dropped rather than paying a count of cycles made up
    // from a default, not a number or infinite.
    if (running && (durationLost || !(duration > 0.0f && std::isfinite(duration)))) {
        log.Write(fmt::format("OfflineTimer {}: stored running cycle has no sound duration; the cycle is dropped", Id));
        _isRunning = false;
        _duration = 1.0f;
        _currentTime = 0.0f;
        return;
    }
    if (!(current >= 0.0f) || std::isinf(current)) {
        if (running) {
            log.Write(fmt::format("OfflineTimer {}: stored cycle time {} is unreadable; the cycle restarts from 0", Id,
                                  current));
        }
        current = 0.0f;
    }
    _isRunning = running;
    _duration = duration;
    _currentTime = current;
    _storedRunning = running;
}

void OfflineTimer::Restore(float sleepDelta) {
    Restore();
    // Time away is never negative or unreadable; the controller measures it so, and a
    // wrong value must not take counted time away from a running cycle.
    if (sleepDelta > 0.0f && std::isfinite(sleepDelta)) {
        // A sum past the float range would count infinitely many cycles; it stops at the top.
        _currentTime = std::min(_currentTime + sleepDelta, std::numeric_limits<float>::max());
    }
}

void OfflineTimer::Save() {
    if (!_isRunning) {
        return;
    }
    auto& settings = GetEngine().GetSettings();
    settings.SetFloat(Key(TimeKeyPrefix), _currentTime);
    settings.SetFloat(Key(DurationKeyPrefix), _duration);
    settings.SetInt(Key(RunningKeyPrefix), 1);
    _storedRunning = true;
}

void OfflineTimer::ResetSave() {
    auto& settings = GetEngine().GetSettings();
    settings.SetFloat(Key(TimeKeyPrefix), _currentTime);
    settings.SetFloat(Key(DurationKeyPrefix), _duration);
    settings.SetInt(Key(RunningKeyPrefix), 0);
    _storedRunning = false;
}

}  // namespace fe
