/*
 * Runs float tweens by calling their update callbacks from Tick. Tween puts a new entry in _added;
 * the next Tick moves it to _tweens and shows its start value, later ticks advance it, and Finish
 * hands over the end value. Kill and failed updates mark entries dead, and the sweep at the end of
 * Tick removes them. Callbacks run through Guard, so a thrown exception is logged instead of
 * leaving Tick.
 */
#include "engine/Tweener.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <string>

#include "engine/LogWriter.h"

namespace fe::engine {

template <typename F>
bool Tweener::Guard(const Entry& e, const char* step, F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception& ex) {
        _log.Write("Tween " + std::to_string(e.id) + " failed in " + step + ": " + ex.what());
    } catch (...) {
        _log.Write("Tween " + std::to_string(e.id) + " failed in " + step);
    }
    return false;
}

TweenId Tweener::Tween(float from, float to, float seconds, Ease ease, std::function<void(float)> onUpdate,
                       std::function<void()> onComplete, TweenTime time) {
    const TweenId id = _nextId++;
    // A length that is not a number or not positive makes the tween end at its first tick.
    const float duration = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
    // Parked in _added because a callback may call this while Tick loops over _tweens, and growing
    // that vector would invalidate the reference Tick holds.
    _added.push_back({id, from, to, duration, ease, time, std::move(onUpdate), std::move(onComplete)});
    return id;
}

void Tweener::Finish(Entry& e) {
    // Marked dead before the callbacks, so a Kill of the same id from inside them returns false
    // instead of finishing twice.
    e.dead = true;
    // Taken out first: the completion may start a new tween or kill this one again.
    auto onUpdate = std::move(e.onUpdate);
    auto onComplete = std::move(e.onComplete);
    const float to = e.to;
    bool ok = true;
    if (onUpdate) {
        ok = Guard(e, "update", [&] { onUpdate(to); });
    }
    // A last update that throws cancels the completion; a missing update callback does not.
    if (ok && onComplete) {
        Guard(e, "completion", [&] { onComplete(); });
    }
}

bool Tweener::Kill(TweenId id, bool complete) {
    for (auto* list : {&_tweens, &_added}) {
        for (auto& e : *list) {
            if (e.id == id && !e.dead) {
                if (complete) {
                    Finish(e);
                } else {
                    // Only flagged: erasing here would shift entries under a running Tick.
                    e.dead = true;
                }
                return true;
            }
        }
    }
    return false;
}

bool Tweener::IsActive(TweenId id) const {
    auto live = [id](const Entry& e) { return e.id == id && !e.dead; };
    return std::any_of(_tweens.begin(), _tweens.end(), live) || std::any_of(_added.begin(), _added.end(), live);
}

std::size_t Tweener::ActiveCount() const {
    auto live = [](const Entry& e) { return !e.dead; };
    return static_cast<std::size_t>(std::count_if(_tweens.begin(), _tweens.end(), live) +
                                    std::count_if(_added.begin(), _added.end(), live));
}

void Tweener::Tick(float scaledDelta, float realDelta) {
    for (auto& e : _added) {
        _tweens.push_back(std::move(e));
    }
    _added.clear();
    // Index-based: callbacks may start tweens (they go to _added) but never touch _tweens' size.
    for (std::size_t i = 0; i < _tweens.size(); ++i) {
        Entry& e = _tweens[i];
        if (e.dead) {
            continue;
        }
        // The first tick adds no time: with a 1 second tween and ticks of 0.5, it shows the start
        // value, the second tick evaluates at 0.5 and the third finishes. A zero duration skips
        // the start value and falls through to Finish.
        if (!e.started) {
            e.started = true;
            if (e.duration > 0.0f) {
                if (e.onUpdate && !Guard(e, "update", [&] { e.onUpdate(e.from); })) {
                    e.dead = true;
                }
                continue;
            }
        } else {
            const float dt = e.time == TweenTime::Scaled ? scaledDelta : realDelta;
            // A negative or non-finite delta counts as no time, so a tween does not run backwards.
            e.elapsed += std::isfinite(dt) && dt > 0.0f ? dt : 0.0f;
        }
        // Zero durations leave here, so the division below has a positive divisor.
        if (e.duration <= 0.0f || e.elapsed >= e.duration) {
            Finish(e);
            continue;
        }
        const float value = Easing::Lerp(e.from, e.to, Easing::Evaluate(e.ease, e.elapsed / e.duration));
        if (e.onUpdate && !Guard(e, "update", [&] { e.onUpdate(value); })) {
            e.dead = true;
        }
    }
    std::erase_if(_tweens, [](const Entry& e) { return e.dead; });
}

}  // namespace fe::engine
