/*
 * Queues one-shot clips at a volume fixed on entry, with the master volume and mute of that
 * moment, so later changes do not touch clips already waiting.
 */
#include "engine/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace fe::engine {

void AudioMixer::SetMasterVolume(float volume) {
    if (std::isfinite(volume)) {
        _masterVolume = std::clamp(volume, 0.0f, 1.0f);
    }
}

void AudioMixer::PlayOneShot(const std::string& clip, float volume) {
    if (clip.empty()) {
        return;
    }
    // A volume that is not finite counts as silence. A clip at 0.5 under a master volume of 0.4 is
    // queued at 0.2.
    const float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    // A game that never drains (headless, nobody listening) must not grow without end.
    if (_queue.size() >= QueueCapacity) {
        _queue.pop_front();
    }
    _queue.push_back({clip, v * EffectiveVolume()});
    ++_playedCount;
}

std::vector<PlayedClip> AudioMixer::DrainPlayed() {
    std::vector<PlayedClip> out(_queue.begin(), _queue.end());
    _queue.clear();
    return out;
}

}  // namespace fe::engine
