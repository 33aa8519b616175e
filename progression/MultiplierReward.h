#pragma once

#include <string>

#include "economy/RewardType.h"

namespace fe {

class PlayerData;

// The reward that achievements and milestones grant: a factor on one business's profit
// or speed multiplier of the run.
class MultiplierReward {
public:
    MultiplierReward() = delete;

    // Multiplies the business's entry of ProfitMultipliers (ProfitUpgrade) or TimeMultipliers
    // (SpeedUpgrade) by value, creating it with value when the business has none yet. Other
    // types change nothing. A factor below 1 would slow or stop the business for good, so it
    // is refused: error then names the fault. Returns whether a multiplier changed.
    static bool Apply(PlayerData& pdata, int generatorId, RewardType type, int value, std::string& error);
};

}  // namespace fe
