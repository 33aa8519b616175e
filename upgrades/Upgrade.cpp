/*
 * Answers what a repeatable item costs, what it is called and how far the player has taken it,
 * from the item's settings and the player's data, which it only reads. LevelIn, OwnedIn and Factor
 * each switch on the same kind, so a new kind needs a case in all three.
 */
#include "upgrades/Upgrade.h"

#include "economy/PlayerData.h"

namespace fe {

namespace {

int LevelOf(const std::map<int, int>& levels, int id) {
    // A negative stored level reads as 0.
    const auto it = levels.find(id);
    return it != levels.end() && it->second > 0 ? it->second : 0;
}

double EntryOf(const std::map<int, double>& multipliers, double global, int id) {
    if (id == Upgrade::AllBusinesses) {
        return global;
    }
    const auto it = multipliers.find(id);
    return it != multipliers.end() ? it->second : 0.0;
}

}  // namespace

// AllBusinesses is looked up in the level map under its own key, -1, whereas OwnedIn takes it from
// a separate global field.
int Upgrade::LevelIn(const PlayerData& pdata) const {
    switch (UpgradeType) {
        case fe::UpgradeType::Profit:
            return LevelOf(pdata.ProfitUpgradeLevel, GeneratorIdToUpgrade);
        case fe::UpgradeType::Time:
            return LevelOf(pdata.SpeedUpgradeLevel, GeneratorIdToUpgrade);
        default:
            return 0;
    }
}

double Upgrade::OwnedIn(const PlayerData& pdata) const {
    switch (UpgradeType) {
        case fe::UpgradeType::Profit:
            return EntryOf(pdata.ProfitMultipliers, pdata.GlobalProfitMultiplier, GeneratorIdToUpgrade);
        case fe::UpgradeType::Time:
            return EntryOf(pdata.TimeMultipliers, pdata.GlobalSpeedMultiplier, GeneratorIdToUpgrade);
        default:
            return 0.0;
    }
}

int Upgrade::Factor() const {
    switch (UpgradeType) {
        case fe::UpgradeType::Profit:
            return ProfitMultiplier;
        case fe::UpgradeType::Time:
            return TimeMultiplier;
        default:
            return 0;
    }
}

double Upgrade::CalculateCost(int count) const {
    if (Cost.empty()) {
        return 0.0;
    }
    // Must come before the cast, which would turn -1 into a huge index and pick the last price.
    // With prices 10, 20, 50, a count of -1 or 0 gives 10, and 2 or 7 gives 50.
    if (count < 0) {
        return Cost.front();
    }
    const auto index = static_cast<std::size_t>(count);
    return index < Cost.size() ? Cost[index] : Cost.back();
}

// A negative level gives OverflowName, not the first name. The reference points into this item, so
// it must not outlive it.
const std::string& Upgrade::NameAt(int level) const {
    if (level >= 0 && static_cast<std::size_t>(level) < Names.size()) {
        return Names[static_cast<std::size_t>(level)];
    }
    return OverflowName;
}

const char* Upgrade::CostTypeName(fe::CostType type) {
    switch (type) {
        case fe::CostType::Balance:
            return "Balance";
        case fe::CostType::Investors:
            return "Investors";
        case fe::CostType::Coins:
            return "Coins";
    }
    return "Balance";
}

}  // namespace fe
