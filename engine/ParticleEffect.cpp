/*
 * Runs the clock of a burst: Play starts it from zero, and Update adds the frame's time until the
 * duration is reached, then wraps or stops.
 */
#include "engine/ParticleEffect.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"

namespace fe::engine {

void ParticleEffect::Play() {
    _playing = true;
    _elapsed = 0.0f;
    ++_playCount;
}

void ParticleEffect::Stop() {
    _playing = false;
    _elapsed = 0.0f;
}

void ParticleEffect::SetDuration(float seconds) {
    // Update divides by the duration through fmod, so zero, negative and non-finite values leave
    // the old one.
    if (std::isfinite(seconds) && seconds > 0.0f) {
        _duration = seconds;
    }
}

void ParticleEffect::Update() {
    if (!_playing) {
        return;
    }
    _elapsed += GetEngine().GetTime().DeltaTime();
    if (_elapsed >= _duration) {
        if (_loop) {
            // Keeps the overshoot: 1.25 of a 1.0 second loop goes on from 0.25.
            _elapsed = std::fmod(_elapsed, _duration);
        } else {
            Stop();
        }
    }
}

void ParticleEffect::Describe(nlohmann::json& out) const {
    out["playing"] = _playing;
    out["plays"] = _playCount;
}

}  // namespace fe::engine
