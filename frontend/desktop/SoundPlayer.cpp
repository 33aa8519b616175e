#include "frontend/desktop/SoundPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "scenes/ArtCatalog.h"

namespace fe {

SoundPlayer::SoundPlayer(const std::filesystem::path& assetDir, engine::Log& log) : _assetDir(assetDir), _log(log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        _log.Write(std::string("No audio device, the game stays silent: ") + SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        _log.Write(std::string("No audio device, the game stays silent: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(Channels);
    _open = true;
}

SoundPlayer::~SoundPlayer() {
    if (!_open) {
        return;
    }
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : _chunks) {
        if (chunk) {
            Mix_FreeChunk(chunk);
        }
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SoundPlayer::Load(const std::string& clip) {
    if (auto it = _chunks.find(clip); it != _chunks.end()) {
        return it->second;
    }
    const auto path = ArtCatalog::SoundPath(_assetDir, clip);
    Mix_Chunk* chunk = Mix_LoadWAV(path.string().c_str());
    if (!chunk) {
        _log.Write("Sound \"" + clip + "\" cannot be played: " + Mix_GetError());
    }
    _chunks.emplace(clip, chunk);
    return chunk;
}

void SoundPlayer::Play(const std::vector<engine::PlayedClip>& clips) {
    if (!_open) {
        return;
    }
    for (const auto& played : clips) {
        if (played.volume <= 0.0f) {
            continue;
        }
        Mix_Chunk* chunk = Load(played.clip);
        if (!chunk) {
            continue;
        }
        // With every channel busy the clip is dropped: short effects are not worth queueing.
        const int channel = Mix_GroupAvailable(-1);
        if (channel < 0) {
            continue;
        }
        // The volume is set before the clip starts, so its first samples are not too loud.
        Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(played.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
        Mix_PlayChannel(channel, chunk, 0);
    }
}

}  // namespace fe
