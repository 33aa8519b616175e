#pragma once

namespace fe {

// The groups of the game-services achievement table, in table order.
enum class StoreAchievementGroup : int {
    LoadUnlocks2 = 0,
    LoadUnlocks3 = 1,
    LoadUnlocks4 = 2,
    LoadUpgrades1 = 3,
    LoadUpgrades2 = 4,
    LoadCash1 = 5,
    LoadRewards1 = 6,
    LoadInvestorsUpgraddes1 = 7,
    LoadManagers1 = 8,
};

}  // namespace fe
