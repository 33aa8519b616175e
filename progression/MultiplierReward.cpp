/*
 * Picks one of the player record's two multiplier maps by reward type and compounds the factor
 * into the business's entry.
 */
#include "progression/MultiplierReward.h"

#include <map>

#include <fmt/format.h>

#include "economy/PlayerData.h"

namespace fe {

bool MultiplierReward::Apply(PlayerData& pdata, int generatorId, RewardType type, int value, std::string& error) {
    std::map<int, double>* multipliers = nullptr;
    if (type == RewardType::ProfitUpgrade) {
        multipliers = &pdata.ProfitMultipliers;
    } else if (type == RewardType::SpeedUpgrade) {
        multipliers = &pdata.TimeMultipliers;
    } else {
        // Returns false with error untouched, so a caller can tell this from a refused factor.
        return false;
    }
    if (value < 1) {
        error = fmt::format("a factor of {} for business {} is refused", value, generatorId);
        return false;
    }
    // A first factor of 3 stores 3.0; a later 2 finds that entry and makes it 6.0.
    const auto [it, inserted] = multipliers->try_emplace(generatorId, static_cast<double>(value));
    if (!inserted) {
        it->second *= value;
    }
    return true;
}

}  // namespace fe
