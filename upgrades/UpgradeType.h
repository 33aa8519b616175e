#pragma once

namespace fe {

// What an upgrade does. The numbers are written in the catalogue lines and stored
// with shop items, so they never change.
enum class UpgradeType : int {
    Profit = 0,
    Time = 1,
    InvestorEffectiveness = 2,
    FreeGenerators = 3,
    FutureBalance = 4,
    AdvertisementBoost = 5,
    Reward = 6,
    Micromanager = 7,
};

}  // namespace fe
