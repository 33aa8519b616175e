/*
 * Shows and hides a popup by firing one animator trigger and switching its content. Show, Hide,
 * Tap and MaybeShow all act through Fire, the one place that changes the visible flag.
 */
#include "progression/AchievementPopup.h"

#include <nlohmann/json.hpp>

#include "app/GlobalRefs.h"
#include "economy/PlayerData.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LogWriter.h"

namespace fe {

void AchievementPopup::Start() {
    _animator = GetGameObject().GetComponent<engine::Animator>();
    // Applies the flag instead of hiding outright, so a Show that came before the start step is
    // kept.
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
    // Showing and hiding set the same trigger, and it is set even when the flag does not change.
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
    engine::GameRandom* random = Random;
    if (random == nullptr && GlobalRefs::PlayerData != nullptr) {
        random = &GlobalRefs::PlayerData->Random;
    }
    if (random == nullptr) {
        GetEngine().GetLog().Write("AchievementPopup has no random source; MaybeShow leaves it as it is.");
        return;
    }
    const auto r = static_cast<float>(random->Uniform01());
    // With the default chance of 0.2 a draw of 0.85 shows the popup, while 0.5 leaves it as it was
    // and does not hide it.
    if (r > 1.0f - MaybeShowChance) {
        Show();
    }
}

}  // namespace fe
