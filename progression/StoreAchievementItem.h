#pragma once

#include <string>

#include "progression/StoreAchievementCondition.h"
#include "progression/StoreAchievementGroup.h"

namespace fe {

// One game-services achievement: its identifier on the account and, as data, the
// condition on the player's state that unlocks it.
class StoreAchievementItem {
public:
    static constexpr int NoTarget = -1;

    // The identifier issued for this game's account; 18 characters.
    std::string AchievementId;
    StoreAchievementGroup Group = StoreAchievementGroup::LoadUnlocks2;
    StoreAchievementCondition Condition = StoreAchievementCondition::GeneratorCountSAI;
    // The business or upgrade id the condition names, or NoTarget.
    int Target = NoTarget;
    double Threshold = 0.0;
    // The statistic a StatAtLeast condition reads.
    std::string StatName;
};

}  // namespace fe
