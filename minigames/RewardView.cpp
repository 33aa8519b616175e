#include "minigames/RewardView.h"

#include "events/LocalEventManager.h"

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
    AllManagers bman;
    if (GlobalRefs::BalanceManager == nullptr) {
        return bman;
    }
    // The random events hold the game scene's managers for their own work; prizes borrow them.
    auto& scene = GlobalRefs::BalanceManager->GetScene();
    if (const auto* holder = scene.Find("LocalEventManager")) {
        if (const auto* events = holder->GetComponent<LocalEventManager>()) {
            return AllManagers{events->BalanceManager, events->IAPManager, events->UIManager, events->GameManager};
        }
    }
    // A scene without events: the managers that register themselves, the game manager beside them.
    bman.BalanceManager = GlobalRefs::BalanceManager;
    bman.IAPManager = GlobalRefs::IAP;
    bman.GameUI = bman.BalanceManager->GameUI;
    bman.GameManager = scene.FindComponent<fe::GameManager>();
    return bman;
}

}  // namespace fe
