#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace fe::engine {

// One sound the game asked for, at the volume it should be heard (the mixer's volume included).
struct PlayedClip {
    std::string clip;
    float volume = 1.0f;

    bool operator==(const PlayedClip&) const = default;
};

// The master volume of everything the game plays, and the queue of one-shot sounds. The front
// end drains the queue each frame and plays what it holds; headless, the queue is the record.
class AudioMixer {
public:
    static constexpr std::size_t QueueCapacity = 256;

    float MasterVolume() const { return _masterVolume; }
    // Clamped to 0..1; a value that is not a number is ignored.
    void SetMasterVolume(float volume);
    void SetMuted(bool muted) { _muted = muted; }
    // What the speaker gets: 0 while muted.
    float EffectiveVolume() const { return _muted ? 0.0f : _masterVolume; }

    // Queues a clip by name; while silent it is still queued, at volume 0, so the record stays whole.
    void PlayOneShot(const std::string& clip, float volume = 1.0f);
    // The clips queued since the last call, oldest first. A full queue drops its oldest clips.
    std::vector<PlayedClip> DrainPlayed();
    // Every clip queued since the mixer was made, the dropped and the drained ones included.
    std::size_t PlayedCount() const { return _playedCount; }

private:
    float _masterVolume = 1.0f;
    bool _muted = false;
    std::deque<PlayedClip> _queue;
    std::size_t _playedCount = 0;
};

}  // namespace fe::engine
