#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "upgrades/CostType.h"
#include "upgrades/UpgradeType.h"

namespace fe {

class PlayerData;

// The settings of one repeatable upgrade item, on the item's own object: every purchase
// multiplies one business's profit or speed (or the global one, for -1) by the factor and
// moves the item on to its next name and price. Final, so that finding it on an object (as
// its list does for every item at every purchase) compares type records.
class Upgrade final : public engine::Component {
public:
    // The business the item raises, or AllBusinesses.
    static constexpr int AllBusinesses = -1;

    // The price after count purchases: past the end of the table the last price holds, and a
    // count below nothing reads as none bought. 0 for an empty table, which the scene build refuses.
    double CalculateCost(int count) const;
    // The name shown after level purchases.
    const std::string& NameAt(int level) const;
    // How often the item was bought in this run: the level entry of its business for its
    // kind, 0 when absent or for another kind.
    int LevelIn(const PlayerData& pdata) const;
    // The multiplier the item raises: the business's entry for its kind (the global one for
    // every business), 0 when absent or for another kind.
    double OwnedIn(const PlayerData& pdata) const;
    // The factor of one purchase: ProfitMultiplier or TimeMultiplier by kind, 0 for another kind.
    int Factor() const;
    // The name of CostType, as the stored position's key spells it.
    static const char* CostTypeName(fe::CostType type);

    int GeneratorIdToUpgrade = AllBusinesses;
    std::vector<double> Cost;
    std::vector<std::string> Names;
    std::string OverflowName;
    fe::UpgradeType UpgradeType = fe::UpgradeType::Profit;
    fe::CostType CostType = fe::CostType::Balance;
    int ProfitMultiplier = 1;
    int TimeMultiplier = 1;
};

}  // namespace fe
