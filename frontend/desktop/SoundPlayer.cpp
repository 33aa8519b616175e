/*
 * Opens the audio device and plays one-shot clips on a fixed number of mixer channels. The open
 * flag, set once both SDL's audio and the mixer have started, decides whether playing, volume
 * changes and teardown do anything. Chunks are cached by clip name and belong to the cache until
 * the destructor frees them.
 */
#include "frontend/desktop/SoundPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/LogWriter.h"
#include "scenes/SoundCatalog.h"

namespace fe {

SoundPlayer::SoundPlayer(const std::filesystem::path& assetDir, engine::LogWriter& log)
    : _assetDir(assetDir), _log(log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        _log.Write(std::string("No audio device, the game stays silent: ") + SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        _log.Write(std::string("No audio device, the game stays silent: ") + Mix_GetError());
        // The destructor returns early when the player never opened, so the audio subsystem has to
        // be released here.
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
    // Channels stop before the chunks they read are freed, and the mixer closes after both.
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
    const auto* entry = SoundCatalog::Find(clip);
    if (entry == nullptr) {
        _log.Write("Sound \"" + clip + "\" is not in the sound table");
        // The null entry answers later requests for this name, so the log line is not repeated.
        _chunks.emplace(clip, nullptr);
        return nullptr;
    }
    const auto path = SoundCatalog::PathOf(_assetDir, *entry);
    Mix_Chunk* chunk = Mix_LoadWAV(path.string().c_str());
    if (!chunk) {
        _log.Write("Sound \"" + clip + "\" cannot be played: " + Mix_GetError());
    }
    _chunks.emplace(clip, chunk);
    return chunk;
}

void SoundPlayer::SetMasterVolume(float volume) {
    // NaN and infinities become silence; clamp alone would let NaN through.
    volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    if (!_open || volume == _masterVolume) {
        return;
    }
    _masterVolume = volume;
    Mix_MasterVolume(static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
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
        // The master control scales every channel, so the channel gets the clip's own share. It is
        // set before the clip starts, so the first samples are not too loud.
        const float own = _masterVolume > 0.0f ? played.volume / _masterVolume : 0.0f;
        // With a master of 0.5 and a clip volume of 0.4, own is 0.8 and the channel gets 102 of
        // 128; the master control then brings the result back to about 0.4.
        Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(own, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
        Mix_PlayChannel(channel, chunk, 0);
    }
}

}  // namespace fe
