/*
 * Multiplies the player's permanent profit and speed by whole-number factors, then saves the
 * player data and counts the prize. Apply relies on GivesSomethingNow, so a prize whose factors
 * are both 1 changes and saves nothing.
 */
#include "minigames/MultiplierReward.h"

#include "app/GlobalRefs.h"
#include "economy/PlayerData.h"

namespace fe::prizes {

void MultiplierReward::Apply(const AllManagers& bman) const {
    auto* pdata = GlobalRefs::PlayerData;
    if (pdata == nullptr || !GivesSomethingNow(bman)) {
        return;
    }
    // Prizes compound: two x2 profit prizes on a multiplier of 1 give x4.
    pdata->PermanentProfitMultiplier *= Profit;
    pdata->PermanentSpeedMultiplier *= Speed;
    pdata->Save();
    CountUnlocked();
}

bool MultiplierReward::GivesSomethingNow(const AllManagers& /*bman*/) const {
    return GlobalRefs::PlayerData != nullptr && (Profit > 1 || Speed > 1);
}

std::string MultiplierReward::Validate() const {
    // A factor of 0 would set a stored multiplier to 0, and no later prize could raise it again.
    if (Profit < 1 || Speed < 1) {
        return "the multiplier prize '" + Name + "' has factors x" + std::to_string(Profit) + " profit and x" +
               std::to_string(Speed) + " speed; each must be at least 1";
    }
    if (Profit == 1 && Speed == 1) {
        return "the multiplier prize '" + Name + "' multiplies nothing";
    }
    return Reward::Validate();
}

std::string MultiplierReward::Effect() const {
    if (Speed == 1) {
        return "x" + std::to_string(Profit) + " profit for good";
    }
    if (Profit == 1) {
        return "x" + std::to_string(Speed) + " speed for good";
    }
    return "x" + std::to_string(Profit) + " profit and x" + std::to_string(Speed) + " speed for good";
}

}  // namespace fe::prizes
