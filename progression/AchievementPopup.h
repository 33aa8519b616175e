#pragma once

#include "engine/GameRandom.h"

#include "engine/Component.h"

namespace fe {
namespace engine {
class Animator;
class GameObject;
}  // namespace engine

// A small popup of the achievements screen that comes and goes with the animator trigger
// "proc"; a tap toggles it, and MaybeShow brings it up now and then.
class AchievementPopup : public engine::Component {
public:
    static constexpr const char* PROC_TRIGGER = "proc";

    void Start() override;
    void Describe(nlohmann::json& out) const override;

    void Show();
    void Hide();
    // Shows it with the chance MaybeShowChance.
    void MaybeShow();
    void Tap();
    bool Visible() const { return _visible; }

    // Set in the scene.
    float MaybeShowChance = 0.2f;
    // The game's generator for MaybeShow; the player's record's when none is set.
    engine::GameRandom* Random = nullptr;
    // Our animator plays no clips of its own, so the popup's content follows the visible flag.
    engine::GameObject* Content = nullptr;

private:
    void Fire(bool visible);

    engine::Animator* _animator = nullptr;
    bool _visible = false;
};

}  // namespace fe
