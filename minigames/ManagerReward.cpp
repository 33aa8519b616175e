/*
 * Hires one business's manager at no charge, and only when that would change something. Apply asks
 * GivesSomethingNow first, so the business must exist and its manager must not be hired yet before
 * HireManagerFree runs and the prize is counted.
 */
#include "minigames/ManagerReward.h"

#include "app/GlobalRefs.h"
#include "economy/BalanceManager.h"
#include "economy/PlayerData.h"
#include "minigames/MiniGameTables.h"

namespace fe::prizes {

void ManagerReward::Apply(const AllManagers& bman) const {
    if (!GivesSomethingNow(bman)) {
        return;
    }
    bman.BalanceManager->HireManagerFree(GeneratorIDToManage);
    CountUnlocked();
}

bool ManagerReward::GivesSomethingNow(const AllManagers& bman) const {
    if (bman.BalanceManager == nullptr || bman.BalanceManager->FindGenerator(GeneratorIDToManage) == nullptr) {
        return false;
    }
    const auto* pdata = bman.BalanceManager->PlayerData.get();
    if (pdata == nullptr) {
        return false;
    }
    const auto it = pdata->HiredManagers.find(GeneratorIDToManage);
    // A missing entry and an entry holding false both mean not hired, so either one lets the prize
    // be given.
    return it == pdata->HiredManagers.end() || !it->second;
}

std::string ManagerReward::Validate() const {
    if (GeneratorIDToManage < 0 || GeneratorIDToManage > MiniGameTables::LastPrizeBusiness) {
        return "the manager prize '" + Name + "' names business " + std::to_string(GeneratorIDToManage) +
               ", not one of 0 to " + std::to_string(MiniGameTables::LastPrizeBusiness);
    }
    return Reward::Validate();
}

std::string ManagerReward::Effect() const { return "a free manager"; }

}  // namespace fe::prizes
