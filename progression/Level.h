#pragma once

#include "economy/RewardType.h"

namespace fe {

// One rung of the milestone ladder that every business climbs by the units it owns.
class Level {
public:
    // The rung's position in the ladder.
    int Current = 0;
    // The unit count at which a business leaves this rung.
    int NextLevelCount = 0;
    // SpeedUpgrade or ProfitUpgrade: the multiplier that entering the rung raises.
    fe::RewardType RewardType = fe::RewardType::None;
    // The factor of that multiplier.
    int RewardValue = 0;

    bool operator==(const Level&) const = default;
};

}  // namespace fe
