#pragma once

#include <string>

#include "engine/Component.h"

namespace fe::engine {

// A sound emitter on an object: its own clip and volume, played through the engine's mixer.
class AudioSource : public Component {
public:
    void SetClip(std::string clip) { _clip = std::move(clip); }
    void SetVolume(float volume);
    void SetMute(bool mute) { _mute = mute; }

    // Plays the source's own clip once.
    void Play();
    // Plays a clip once at this source's volume times the scale; a muted source plays nothing.
    void PlayOneShot(const std::string& clip, float volumeScale = 1.0f);

    void Describe(nlohmann::json& out) const override;

private:
    std::string _clip;
    float _volume = 1.0f;
    bool _mute = false;
};

}  // namespace fe::engine
