#include "frontend/sim/RewardsPlayer.h"

#include "app/GlobalRefs.h"
#include "economy/PlayerData.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "monetization/DailyBonusButton.h"
#include "monetization/DailyBonusItem.h"
#include "monetization/DailyBonusManager.h"
#include "monetization/LootboxOpenView.h"
#include "monetization/RewardsButton.h"

namespace fe::sim {

namespace {

// Opens the panel's box and closes it at once: the rewards are paid when it opens, the reveal
// is only for the eye.
bool OpenShownBox(LootboxOpenView* panel) {
    if (panel == nullptr || !panel->GetGameObject().ActiveSelf()) {
        return false;
    }
    panel->OpenLootbox();
    const bool opened = panel->Opened();
    panel->Close();
    return opened;
}

}  // namespace

RewardsPlayer::RewardsPlayer(engine::Scene& scene)
    : _door(scene.FindComponent<DailyBonusButton>()), _daily(scene.FindComponent<DailyBonusManager>()),
      _rewards(scene.FindComponent<RewardsButton>()) {}

int RewardsPlayer::ClaimAndOpen() {
    int opened = 0;
    if (_door != nullptr && _daily != nullptr && _door->Button != nullptr && _door->Button->ActiveSelf()) {
        for (auto* day : _daily->Items) {
            if (day != nullptr && day->Status == DailyBonusStatus::Available) {
                day->Click();
                opened += OpenShownBox(_daily->LootboxOpenView) ? 1 : 0;
                break;
            }
        }
    }
    auto* pd = GlobalRefs::PlayerData;
    // Each box lowers the count, so the loop ends; a box that will not open ends it too.
    while (_rewards != nullptr && pd != nullptr && pd->AvailableRewards > 0) {
        _rewards->Click();
        if (!OpenShownBox(_rewards->Panel)) {
            break;
        }
        ++opened;
    }
    return opened;
}

}  // namespace fe::sim
