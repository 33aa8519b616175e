#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "progression/StoreAchievementItem.h"

namespace fe {

class CashUpgradeViewModel;
class PlayerData;
class StatsCollector;

// Evaluates the store achievements' conditions against one moment of the player's state.
// Made once per check: the bought upgrades are sorted once, and which businesses have every
// cash upgrade bought is worked out once, so the whole table costs one pass over each list.
class StoreAchievementCheck {
public:
    struct Inputs {
        const PlayerData* Player = nullptr;
        const StatsCollector* Stats = nullptr;
        int Resets = 0;
        // The cash-upgrade view models; null before the upgrade screen made them.
        const std::vector<CashUpgradeViewModel*>* CashUVMs = nullptr;
        // How many investor upgrades the catalogue has.
        std::size_t InvestorUpgradeCount = 0;
    };

    explicit StoreAchievementCheck(const Inputs& inputs);

    bool Check(const StoreAchievementItem& item) const;

private:
    bool Bought(int upgradeId) const;
    bool AllInvestorUpgradesBought() const;

    Inputs _in;
    std::vector<int> _bought;
    std::array<bool, 10> _allCashBought{};
};

}  // namespace fe
