#pragma once

#include <algorithm>
#include <chrono>

namespace fe {

// When the window's frames start. While the player is at it they run at the full rate; after a
// few seconds without input the screen is only being watched, and half the rate shows the bars
// moving just as evenly for half the work. Any input brings the full rate back from the next
// frame. Frames keep a steady cadence; after a stall the count starts afresh instead of racing
// to catch up. Time is passed in, so the rules can be checked without waiting.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr int FullRate = 60;
    static constexpr int IdleRate = 30;
    static constexpr Clock::duration IdleAfter = std::chrono::seconds(3);
    // A longer real frame (a stall, a debugger) is passed on as this, so no rule jumps ahead.
    static constexpr double MaxFrameSeconds = 0.25;

    explicit FramePacer(Clock::time_point now) : _frameStart(now), _due(now), _lastInput(now) {}

    // Starts a frame: returns its length in seconds and schedules the next one.
    double BeginFrame(Clock::time_point now) {
        const double seconds = std::clamp(std::chrono::duration<double>(now - _frameStart).count(), 0.0,
                                          MaxFrameSeconds);
        _frameStart = now;
        const auto period = Period(now);
        // A frame woken early (by input) counts from its own start; a late one keeps the cadence.
        _due = std::min(_due, now) + period;
        if (_due < now) {
            _due = now + period;
        }
        return seconds;
    }

    // The player did something: full rate again, the next frame a full-rate period after this one.
    void Input(Clock::time_point now) {
        _lastInput = now;
        _due = std::min(_due, _frameStart + Period(now));
    }

    // After a pause (the window minimised) the time away is neither one long frame nor a backlog.
    void Restart(Clock::time_point now) {
        _frameStart = now;
        _due = now;
    }

    Clock::time_point Due() const { return _due; }
    bool Idle(Clock::time_point now) const { return now - _lastInput >= IdleAfter; }
    int Rate(Clock::time_point now) const { return Idle(now) ? IdleRate : FullRate; }

private:
    Clock::duration Period(Clock::time_point now) const {
        return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / Rate(now)));
    }

    Clock::time_point _frameStart;
    Clock::time_point _due;
    Clock::time_point _lastInput;
};

}  // namespace fe
