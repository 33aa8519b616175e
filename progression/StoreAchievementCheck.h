#pragma once

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

#include "progression/StoreAchievementItem.h"

namespace fe {

class CashUpgradeViewModel;
class PlayerData;
class StatsCollector;

// Evaluates the store achievements' conditions against one moment of the player's state.
// The bought upgrades are sorted once, and which businesses have every cash upgrade bought is
// worked out once, so the whole table costs one pass over each list; a check kept for the
// next moment works them out again only when the bought upgrades or the cash upgrades changed.
// A cash upgrade's view model keeps its identity and business from when it is made: another
// upgrade is another view model.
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

    StoreAchievementCheck() = default;
    explicit StoreAchievementCheck(const Inputs& inputs) { Update(inputs); }

    // Takes another moment's state.
    void Update(const Inputs& inputs);

    bool Check(const StoreAchievementItem& item) const;

private:
    // Takes bought when it is the list seen last with identities added at its end, and the
    // cash upgrades are the ones seen last; false leaves everything for a full working out.
    bool Appended(const std::vector<int>& bought);
    bool Bought(int upgradeId) const;
    bool AllInvestorUpgradesBought() const;

    Inputs _in;
    std::vector<int> _bought;
    std::array<bool, 10> _allCashBought{};
    // What the two lists above were worked out from: the bought upgrades in their order, and
    // the cash upgrades' view models, which keep the identity and business they were made with.
    std::vector<int> _boughtSeen;
    std::vector<CashUpgradeViewModel*> _cashSeen;
    bool _cashKnown = false;
};

}  // namespace fe
