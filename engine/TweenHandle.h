#pragma once

#include <utility>

#include "engine/Tweener.h"

namespace fe::engine {

// Owns a running tween: destroying or reassigning the handle kills it. A component keeps its
// tweens in handles so a tween never calls back into a component that is gone (a scene reload).
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(Tweener& tweener, TweenId id) : _tweener(&tweener), _id(id) {}
    TweenHandle(const TweenHandle&) = delete;
    TweenHandle& operator=(const TweenHandle&) = delete;
    TweenHandle(TweenHandle&& o) noexcept
        : _tweener(std::exchange(o._tweener, nullptr)), _id(std::exchange(o._id, 0)) {}
    TweenHandle& operator=(TweenHandle&& o) noexcept {
        if (this != &o) {
            Reset();
            _tweener = std::exchange(o._tweener, nullptr);
            _id = std::exchange(o._id, 0);
        }
        return *this;
    }
    ~TweenHandle() { Reset(); }

    bool IsActive() const { return _tweener && _tweener->IsActive(_id); }
    // Kills the tween (if it still runs) and empties the handle.
    void Reset() {
        if (_tweener) {
            _tweener->Kill(_id);
        }
        _tweener = nullptr;
        _id = 0;
    }

private:
    Tweener* _tweener = nullptr;
    TweenId _id = 0;
};

}  // namespace fe::engine
