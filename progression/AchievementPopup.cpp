#include "progression/AchievementPopup.h"

#include <nlohmann/json.hpp>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace fe {

void AchievementPopup::Start() {
    _animator = GetGameObject().GetComponent<engine::Animator>();
    if (Content != nullptr) {
        Content->SetActive(_visible);
    }
}

void AchievementPopup::Describe(nlohmann::json& out) const { out["visible"] = _visible; }

void AchievementPopup::Fire(bool visible) {
    // Called before the start step too (a screen may open on the same frame it is built).
    if (_animator == nullptr) {
        _animator = GetGameObject().GetComponent<engine::Animator>();
    }
    if (_animator != nullptr) {
        _animator->SetTrigger(PROC_TRIGGER);
    }
    _visible = visible;
    if (Content != nullptr) {
        Content->SetActive(visible);
    }
}

void AchievementPopup::Show() { Fire(true); }

void AchievementPopup::Hide() { Fire(false); }

void AchievementPopup::Tap() {
    if (_visible) {
        Hide();
    } else {
        Show();
    }
}

void AchievementPopup::MaybeShow() {
    if (!Random) {
        GetEngine().GetLog().Write("AchievementPopup has no random source; MaybeShow leaves it as it is.");
        return;
    }
    const float r = Random();
    if (r > 1.0f - MaybeShowChance) {
        Show();
    }
}

}  // namespace fe
