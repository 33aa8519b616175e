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

int RewardsPlayer::ClaimAndOpen(engine::Scene& scene) {
    int opened = 0;
    auto* door = scene.FindComponent<DailyBonusButton>();
    auto* daily = scene.FindComponent<DailyBonusManager>();
    if (door != nullptr && daily != nullptr && door->Button != nullptr && door->Button->ActiveSelf()) {
        for (auto* day : daily->Items) {
            if (day != nullptr && day->Status == DailyBonusStatus::Available) {
                day->Click();
                opened += OpenShownBox(daily->LootboxOpenView) ? 1 : 0;
                break;
            }
        }
    }
    auto* rewards = scene.FindComponent<RewardsButton>();
    auto* pd = GlobalRefs::PlayerData;
    // Each box lowers the count, so the loop ends; a box that will not open ends it too.
    while (rewards != nullptr && pd != nullptr && pd->AvailableRewards > 0) {
        rewards->Click();
        if (!OpenShownBox(rewards->Panel)) {
            break;
        }
        ++opened;
    }
    return opened;
}

}  // namespace fe::sim
