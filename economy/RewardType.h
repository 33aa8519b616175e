#pragma once

namespace fe {

// What a reward grants; achievements, badges, milestones, store listings and flash
// sales each carry one with an int value. The numbers are stored, so they never change.
enum class RewardType : int {
    SpeedUpgrade = 0,
    ProfitUpgrade = 1,
    None = 2,
    MiniGameTry = 3,
    Lootbox = 4,
};

}  // namespace fe
