#include "economy/GameManager.h"

#include "economy/BalanceManager.h"
#include "economy/Manager.h"
#include "economy/PlayerData.h"
#include "engine/GameObject.h"

namespace fe {

bool GameManager::CanHireSomeManager() const {
    if (!ManagerContainer || !BalanceManager || !BalanceManager->PlayerData) {
        return false;
    }
    const auto& pdata = *BalanceManager->PlayerData;
    for (const auto* item : ManagerContainer->Children()) {
        const auto* man = item->GetComponent<Manager>();
        if (man && item->ActiveSelf() && BalanceManager->Balance >= man->Cost &&
            !pdata.HiredManagers.count(man->GeneratorIdToManage) &&
            pdata.OwnedGenerators.count(man->GeneratorIdToManage)) {
            return true;
        }
    }
    return false;
}

void GameManager::Update() {
    auto show = [](engine::GameObject* marker, bool on) {
        if (marker && marker->ActiveSelf() != on) {
            marker->SetActive(on);
        }
    };
    show(ManagerAlert, CanHireSomeManager());
    show(UpgradesAlert, CanShowUpgradeAlert && CanShowUpgradeAlert());
    show(RewardsAlert,
         BalanceManager && BalanceManager->PlayerData && BalanceManager->PlayerData->AvailableRewards > 0);
}

}  // namespace fe
