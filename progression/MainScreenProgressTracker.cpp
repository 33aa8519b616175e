/*
 * Polls the player record every frame and turns XP over its limit into a bar fill, so 500 of 2000
 * gives 0.25. A changed share starts a tween, whose steps come back through UpdateProgressFill.
 * The text is rewritten only when one of its two numbers changed.
 */
#include "progression/MainScreenProgressTracker.h"

#include <cmath>
#include <string>

#include "app/GlobalRefs.h"
#include "economy/PlayerData.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"

namespace fe {

void MainScreenProgressTracker::Start() {
    _curFill = 0.0f;
    if (ProgressBar != nullptr) {
        ProgressBar->SetFillAmount(0.0f);
    }
}

void MainScreenProgressTracker::Update() {
    const PlayerData* pd = GlobalRefs::PlayerData;
    if (pd == nullptr) {
        return;
    }
    float f = static_cast<float>(pd->CurrentXP) / static_cast<float>(pd->XPLevelLimit);
    // A damaged limit of 0 would start a new tween every frame towards a value no bar can show.
    if (!std::isfinite(f)) {
        f = 0.0f;
    }
    if (f != _curFill) {
        // Starting from the fill now on show lets a change in mid-glide carry on without a jump.
        const float from = ProgressBar != nullptr ? ProgressBar->FillAmount() : _curFill;
        auto& tweens = GetEngine().Tweens();
        _tween = engine::TweenHandle(tweens, tweens.Tween(from, f, TweenSeconds, engine::Ease::InOutCubic,
                                                          [this](float value) { UpdateProgressFill(value); }));
        // Holds the target rather than the fill on show; otherwise every frame of the glide would
        // start another tween.
        _curFill = f;
    }
    if (ProgressXPText != nullptr && _xpShown.Changed(pd->CurrentXP, pd->XPLevelLimit)) {
        ProgressXPText->SetText(std::to_string(pd->CurrentXP) + " / " + std::to_string(pd->XPLevelLimit) + " XP");
    }
}

void MainScreenProgressTracker::UpdateProgressFill(float value) {
    if (ProgressBar != nullptr) {
        ProgressBar->SetFillAmount(value);
    }
}

}  // namespace fe
