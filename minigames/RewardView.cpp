#include "minigames/RewardView.h"

#include "app/GlobalRefs.h"
#include "economy/BalanceManager.h"
#include "economy/GameManager.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Scene.h"

namespace fe {

void RewardView::Activate(const prizes::Reward& reward, const AllManagers& bman) {
    GetGameObject().SetActive(true);
    if (Image != nullptr) {
        Image->SetPicture(reward.Icon);
    }
    if (Name != nullptr) {
        Name->SetText(reward.Name);
    }
    _reward = &reward;
    Claim(bman);
}

void RewardView::Claim(const AllManagers& bman) {
    if (_claimed || _reward == nullptr) {
        return;
    }
    _reward->Apply(bman);
    _claimed = true;
}

AllManagers RewardView::FindManagers() {
    // The game scene's managers register themselves; the game manager sits beside the balance manager.
    AllManagers bman;
    bman.BalanceManager = GlobalRefs::BalanceManager;
    bman.IAPManager = GlobalRefs::IAP;
    if (bman.BalanceManager != nullptr) {
        bman.UIManager = bman.BalanceManager->GameUI;
        bman.GameManager = bman.BalanceManager->GetScene().FindComponent<fe::GameManager>();
    }
    return bman;
}

}  // namespace fe
