#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/AudioMixer.h"

struct Mix_Chunk;

namespace fe {

namespace engine {
class LogWriter;
}

// Plays the game's one-shot clips through SDL2_mixer: the sound table's file of each name, loaded
// on first use. Without an audio device the game stays silent after one log line; a clip without a file is
// reported once and skipped.
class SoundPlayer {
public:
    static constexpr int Channels = 16;

    SoundPlayer(const std::filesystem::path& assetDir, engine::LogWriter& log);
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    bool Available() const { return _open; }
    // The game's master volume, on the mixer's own master control, so muting silences the clips
    // already sounding too.
    void SetMasterVolume(float volume);
    // Each clip at its own volume, which the master volume is already in.
    void Play(const std::vector<engine::PlayedClip>& clips);

private:
    Mix_Chunk* Load(const std::string& clip);

    std::filesystem::path _assetDir;
    engine::LogWriter& _log;
    bool _open = false;
    std::map<std::string, Mix_Chunk*> _chunks;
    float _masterVolume = 1.0f;
};

}  // namespace fe
