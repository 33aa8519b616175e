#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace fe::engine {
class AudioSource;
class ISettings;
class LogWriter;
}  // namespace fe::engine

namespace fe {

// The game's one mute switch and its effects player: muting sets the master volume of all the
// game plays to 0, and effects are short clips picked by name and played once on one source.
class SoundManager : public engine::Component {
public:
    // Stored as 1 while the sound is off.
    static constexpr const char* MUTE_KEY = "mute";

    struct OneShot {
        std::string name;
        // A clip asked for again sooner than this after it sounded is not played again.
        float minIntervalSeconds = 0.0f;
    };

    // Set in the scene.
    std::vector<OneShot> OneShots;
    engine::AudioSource* SFXAudioSource = nullptr;

    // Whether "mute" says muted: 1 is muted; anything else, a missing key, another number or a
    // value of another type, reads as sound on. The last two are reported to the log when one
    // is given (the sound manager's start does, so a bad value makes one line).
    static bool IsMuted(const engine::ISettings& settings, engine::LogWriter* log);

    void Start() override;
    void Mute();
    void Unmute();
    // Plays the first clip of OneShots with exactly this name once; an unknown name plays nothing.
    void PlayOneShot(const std::string& name);

private:
    std::map<std::string, double> _lastPlayed;
};

}  // namespace fe
