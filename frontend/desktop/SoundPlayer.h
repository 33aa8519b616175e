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
class Log;
}

// Plays the game's one-shot clips through SDL2_mixer: <assets>/sounds/<clip>.wav, loaded on first
// use. Without an audio device the game stays silent after one log line; a clip without a file is
// reported once and skipped.
class SoundPlayer {
public:
    static constexpr int Channels = 16;

    SoundPlayer(const std::filesystem::path& assetDir, engine::Log& log);
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    bool Available() const { return _open; }
    // Each clip at its own volume (the game's master volume is already in it).
    void Play(const std::vector<engine::PlayedClip>& clips);

private:
    Mix_Chunk* Load(const std::string& clip);

    std::filesystem::path _assetDir;
    engine::Log& _log;
    bool _open = false;
    std::map<std::string, Mix_Chunk*> _chunks;
};

}  // namespace fe
