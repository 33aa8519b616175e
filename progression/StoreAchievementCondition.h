#pragma once

namespace fe {

// What a game-services achievement waits for. Target is a business or an upgrade id,
// Threshold the number compared with; a condition reads only what it names.
enum class StoreAchievementCondition : int {
    // OwnedGenerators has business Target with at least Threshold units.
    GeneratorCountSAI = 0,
    // BoughtUpgrades holds the upgrade id Target.
    OwnedUpgradeSAI = 1,
    // Every cash upgrade of business Target is bought (true at once when none targets it).
    AllUpgradesOwnedSAI = 2,
    // LifetimeEarnings at least Threshold.
    CashEarnedSAI = 3,
    // The manager of business Target is hired.
    HasManagerSAI = 4,
    // The lifetime statistic StatName at least Threshold.
    StatAtLeast = 5,
    // The daily bonus was gathered.
    DailyBonusGathered = 6,
    // ConsecutiveDaysEntered equals Threshold exactly.
    ConsecutiveDaysEquals = 7,
    // The player level is above Threshold.
    PlayerLevelAbove = 8,
    // The player level is at least Threshold.
    PlayerLevelAtLeast = 9,
    // GameFinished is above Threshold.
    GameFinishedAbove = 10,
    // At least Threshold investors resets done.
    ResetsAtLeast = 11,
    // Investors at least Threshold.
    InvestorsAtLeast = 12,
    // Every investor upgrade of the catalogue bought.
    AllInvestorUpgradesBought = 13,
    // Some investor upgrade bought.
    AnyInvestorUpgradeBought = 14,
};

}  // namespace fe
