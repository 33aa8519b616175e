/*
 * Turns the stored mute switch into a master volume at start, and plays named effects no more
 * often than each clip allows.
 */
#include "app/SoundManager.h"

#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/ISettings.h"
#include "engine/LogWriter.h"

namespace fe {

bool SoundManager::IsMuted(const engine::ISettings& settings, engine::LogWriter* log) {
    // The type is asked first, so a missing key returns without a log line and GetInt is used only
    // on an Int.
    const auto type = settings.TypeOf(MUTE_KEY);
    if (!type) {
        return false;
    }
    if (*type == engine::ISettings::ValueType::Int) {
        const int value = settings.GetInt(MUTE_KEY);
        if (value == 0 || value == 1) {
            return value == 1;
        }
        if (log != nullptr) {
            log->Write("Stored \"mute\" is " + std::to_string(value) + ", neither 0 nor 1: the sound stays on");
        }
        return false;
    }
    if (log != nullptr) {
        log->Write("Stored \"mute\" is \"" + settings.GetString(MUTE_KEY) +
                   "\", not a whole number: the sound stays on");
    }
    return false;
}

void SoundManager::Start() {
    // Start only ever mutes; with the sound on it leaves the master volume as it finds it.
    if (IsMuted(GetEngine().GetSettings(), &GetEngine().GetLog())) {
        Mute();
    }
}

void SoundManager::Mute() { GetEngine().Audio().SetMasterVolume(0.0f); }

void SoundManager::Unmute() { GetEngine().Audio().SetMasterVolume(1.0f); }

void SoundManager::PlayOneShot(const std::string& name) {
    if (SFXAudioSource == nullptr) {
        return;
    }
    for (const auto& clip : OneShots) {
        if (clip.name != name) {
            continue;
        }
        const double now = GetEngine().GetTime().RealtimeSinceStartup();
        if (const auto last = _lastPlayed.find(name);
            last != _lastPlayed.end() && now - last->second < clip.minIntervalSeconds) {
            return;
        }
        // Only a clip that plays is stamped, so refused requests do not lengthen the wait: with an
        // interval of 0.5, requests at 0, 0.3 and 0.6 seconds play at 0 and 0.6.
        _lastPlayed[name] = now;
        SFXAudioSource->PlayOneShot(name);
        return;
    }
}

}  // namespace fe
