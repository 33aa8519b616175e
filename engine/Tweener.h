#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Easing.h"

namespace fe::engine {

class LogWriter;

enum class TweenTime { Scaled, Real };

using TweenId = std::uint64_t;

// Animates float values over time; the engine ticks it once per frame, after the routines.
// A tween started during a frame first shows its start value at that frame's tick and moves from
// the next frame on, so a tween of S seconds takes S seconds of frames after it was started.
// On its last step it hands over exactly its end value, then completes once.
class Tweener {
public:
    explicit Tweener(LogWriter& log) : _log(log) {}

    // Returns an id for Kill() and IsActive(); ids are never 0 and never reused.
    TweenId Tween(float from, float to, float seconds, Ease ease, std::function<void(float)> onUpdate,
                  std::function<void()> onComplete = {}, TweenTime time = TweenTime::Scaled);
    // Stops a tween; with complete, it first jumps to its end value and completes. Returns
    // whether the tween was still running.
    bool Kill(TweenId id, bool complete = false);
    bool IsActive(TweenId id) const;
    std::size_t ActiveCount() const;

    // Engine-driven, once per frame.
    void Tick(float scaledDelta, float realDelta);

private:
    struct Entry {
        TweenId id;
        float from;
        float to;
        float duration;
        Ease ease;
        TweenTime time;
        std::function<void(float)> onUpdate;
        std::function<void()> onComplete;
        float elapsed = 0.0f;
        bool started = false;
        bool dead = false;
    };
    // Runs a callback, reporting a throw; returns false when it threw.
    template <typename F>
    bool Guard(const Entry& e, const char* step, F&& f);
    void Finish(Entry& e);

    LogWriter& _log;
    std::vector<Entry> _tweens;
    std::vector<Entry> _added;
    TweenId _nextId = 1;
};

}  // namespace fe::engine
