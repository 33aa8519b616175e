#pragma once

#include <string>

#include "engine/Component.h"

namespace fe::engine {

// A sound emitter on an object: its volume and mute switch, played through the engine's mixer.
class AudioSource : public Component {
public:
    void SetVolume(float volume);
    void SetMute(bool mute) { _mute = mute; }

    // Plays a clip once at this source's volume times the scale; a muted source plays nothing.
    void PlayOneShot(const std::string& clip, float volumeScale = 1.0f);

    void Describe(nlohmann::json& out) const override;

private:
    float _volume = 1.0f;
    bool _mute = false;
};

}  // namespace fe::engine
