/*
 * Plays clips through the engine's mixer, scaled by this source's own volume; a muted or inactive
 * source leaves no entry in the mixer's queue.
 */
#include "engine/AudioSource.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/AudioMixer.h"
#include "engine/Engine.h"

namespace fe::engine {

void AudioSource::SetVolume(float volume) {
    if (std::isfinite(volume)) {
        _volume = std::clamp(volume, 0.0f, 1.0f);
    }
}

void AudioSource::PlayOneShot(const std::string& clip, float volumeScale) {
    if (_mute || !IsActiveAndEnabled()) {
        return;
    }
    // The product may exceed 1, as the mixer clamps it: volume 0.5 at scale 3 gives 1.5, which
    // counts as 1.
    GetEngine().Audio().PlayOneShot(clip, _volume * volumeScale);
}

void AudioSource::Describe(nlohmann::json& out) const { out["volume"] = _volume; }

}  // namespace fe::engine
