#pragma once

#include <memory>

#include "minigames/Reward.h"

namespace fe {

// One line of the chance-weighted prize table: the prize comes up Chance times in the table.
struct RewardWithChance {
    int Chance = 0;
    std::unique_ptr<prizes::Reward> Reward;
};

}  // namespace fe
