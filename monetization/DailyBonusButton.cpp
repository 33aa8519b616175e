/*
 * Start hides the button, then shows it at once or, on a first launch, through the delayed
 * ShowLater routine; without a player record it stays hidden. Update watches the record and, once
 * the bonus is gathered, hides the button and disables the component.
 */
#include "monetization/DailyBonusButton.h"

#include "app/GlobalRefs.h"
#include "economy/LocalData.h"
#include "economy/PlayerData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace fe {

void DailyBonusButton::Start() {
    ShowButton(false);
    auto* pd = GlobalRefs::PlayerData;
    if (pd == nullptr) {
        return;
    }
    const LocalData local(GetEngine().GetSettings(), pd, &GetEngine().GetLog());
    if (local.IsFirstTimeLaunch()) {
        StartRoutine(ShowLater());
    } else {
        ShowButton(true);
    }
}

engine::Routine DailyBonusButton::ShowLater() {
    co_await engine::WaitForSeconds{DailyBonusDelay};
    if (!_done) {
        ShowButton(true);
    }
}

void DailyBonusButton::Update() {
    auto* pd = GlobalRefs::PlayerData;
    if (_done || pd == nullptr || !pd->DailyBonusGathered) {
        return;
    }
    _done = true;
    // Ends a ShowLater still waiting, which could otherwise bring the button back after the bonus
    // is gathered.
    StopAllRoutines();
    ShowButton(false);
    SetEnabled(false);
}

void DailyBonusButton::Click() {
    if (DailyBonusScreen != nullptr) {
        DailyBonusScreen->SetActive(true);
    }
}

void DailyBonusButton::ShowButton(bool shown) {
    if (Button != nullptr) {
        Button->SetActive(shown);
    }
}

}  // namespace fe
