#pragma once

#include "engine/Color.h"
#include "engine/Component.h"

namespace fe::engine {

// A burst of particles from the centre of its object's rectangle. The game plays and stops it;
// the front end draws simple particles while it plays. A burst ends by itself after its
// duration unless it loops.
class ParticleEffect : public Component {
public:
    void Play();
    void Stop();
    bool IsPlaying() const { return _playing; }
    // How often Play() was called: lets the game's tests see a burst that already ended.
    int PlayCount() const { return _playCount; }
    // Seconds since the current burst started.
    float Elapsed() const { return _elapsed; }

    int BurstCount() const { return _burstCount; }
    float Duration() const { return _duration; }
    void SetDuration(float seconds);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    engine::Color Color() const { return _color; }
    void SetColor(engine::Color color) { _color = color; }

    void Update() override;
    void Describe(nlohmann::json& out) const override;

private:
    bool _playing = false;
    int _playCount = 0;
    float _elapsed = 0.0f;
    int _burstCount = 20;
    float _duration = 1.0f;
    bool _loop = false;
    engine::Color _color = engine::Color::White();
};

}  // namespace fe::engine
