/*
 * Adds prize units straight to the owned count in the player's data, saves it and counts the
 * prize. Apply() relies on GivesSomethingNow(), so a business the balance manager cannot find gets
 * no units.
 */
#include "minigames/GeneratorReward.h"

#include <cstdint>

#include "app/GlobalRefs.h"
#include "economy/BalanceManager.h"
#include "economy/PlayerData.h"
#include "engine/Saturate.h"
#include "minigames/MiniGameTables.h"

namespace fe::prizes {

void GeneratorReward::Apply(const AllManagers& bman) const {
    auto* pdata = GlobalRefs::PlayerData;
    if (pdata == nullptr || !GivesSomethingNow(bman)) {
        return;
    }
    auto& owned = pdata->OwnedGenerators[GeneratorID];
    // The sum is made in 64 bits because a large owned count plus Count could overflow an int
    // before it is clamped.
    owned = engine::SaturateToInt(static_cast<std::int64_t>(owned) + Count);
    pdata->Save();
    CountUnlocked();
}

bool GeneratorReward::GivesSomethingNow(const AllManagers& bman) const {
    return GlobalRefs::PlayerData != nullptr && bman.BalanceManager != nullptr &&
           bman.BalanceManager->FindGenerator(GeneratorID) != nullptr;
}

std::string GeneratorReward::Validate() const {
    // Checks only the allowed id range, both ends included; whether the business exists in the
    // scene is tested when the prize is given.
    if (GeneratorID < 0 || GeneratorID > MiniGameTables::LastPrizeBusiness) {
        return "the unit prize '" + Name + "' names business " + std::to_string(GeneratorID) + ", not one of 0 to " +
               std::to_string(MiniGameTables::LastPrizeBusiness);
    }
    if (Count <= 0) {
        return "the unit prize '" + Name + "' gives " + std::to_string(Count) + " units, not a positive count";
    }
    return Reward::Validate();
}

std::string GeneratorReward::Effect() const { return "+" + std::to_string(Count) + (Count == 1 ? " unit" : " units"); }

}  // namespace fe::prizes
