#pragma once

#include "engine/Component.h"
#include "engine/LastSeen.h"
#include "engine/TweenHandle.h"

namespace fe {
namespace engine {
class Image;
class Label;
}  // namespace engine

// The XP bar of the main screen: glides to the share of the current level's XP whenever it
// changes, and shows the XP as numbers.
class MainScreenProgressTracker : public engine::Component {
public:
    static constexpr float TweenSeconds = 0.5f;

    void Start() override;
    void Update() override;

    // One step of the bar's tween.
    void UpdateProgressFill(float value);

    // Set in the scene.
    engine::Image* ProgressBar = nullptr;
    engine::Label* ProgressXPText = nullptr;

private:
    float _curFill = 0.0f;
    engine::LastSeen<int, int> _xpShown;
    engine::TweenHandle _tween;
};

}  // namespace fe
