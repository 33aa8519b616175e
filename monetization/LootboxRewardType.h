#pragma once

namespace fe {

// What a lootbox item gives.
enum class LootboxRewardType : int {
    Coins = 0,
    Generators = 1,
    ProfitUpgrade = 2,
    SpeedUpgrade = 3,
    Manager = 4,
    Investors = 5,
    Balance = 6,
    CoinsAndBalance = 7,
    PercentBalance = 8,
};

}  // namespace fe
