/*
 * Keeps the investor bonus line current: Awake finds the label on the same object, and Update
 * rewrites its text when the effectiveness differs from the one last shown.
 */
#include "economy/InvestorLabelUpdater.h"

#include <charconv>

#include "app/GlobalRefs.h"
#include "economy/PlayerData.h"
#include "engine/GameObject.h"
#include "engine/Label.h"

namespace fe {

void InvestorLabelUpdater::Awake() { _text = GetGameObject().GetComponent<engine::Label>(); }

void InvestorLabelUpdater::Update() {
    // Returning before _shown is touched means the text is still written once the player data
    // appears.
    if (_text == nullptr || GlobalRefs::PlayerData == nullptr) {
        return;
    }
    const float effectiveness = GlobalRefs::PlayerData->InvestorEffectiveness;
    if (effectiveness != _shown) {
        _text->SetText(TextFor(effectiveness));
        _shown = effectiveness;
    }
}

std::string InvestorLabelUpdater::TextFor(float investorEffectiveness) {
    // Single precision and its shortest form, so the start value 0.01 reads as 1, not 0.99999.
    const float percent = investorEffectiveness * 100.0f;
    char buffer[32];
    // to_chars adds no terminating zero, so the string must end at result.ptr. An effectiveness of
    // 0.02 gives "2%".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, percent);
    return "Investors boost your base profits for each business by " + std::string(buffer, result.ptr) +
           "% per investor point.";
}

}  // namespace fe
