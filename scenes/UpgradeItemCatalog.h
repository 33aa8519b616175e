#pragma once

#include <string>
#include <vector>

#include "upgrades/CostType.h"
#include "upgrades/UpgradeType.h"

namespace fe {

// One repeatable upgrade item of the items tab, as the scene sets it.
struct UpgradeItemRow {
    std::string objectName;
    int generatorId = -1;
    UpgradeType type = UpgradeType::Profit;
    fe::CostType costType = fe::CostType::Balance;
    int factor = 1;
    std::vector<double> cost;
    std::vector<std::string> names;
    std::string overflowName;
    std::string sprite;
};

// The items of the upgrades screen's items tab.
//
// Every business has a profit item (x3) and a speed item (x2) bought with cash. Their prices
// follow the business's own unit price curve: tripling a business's pay is worth about as much
// as tripling its units, so level k costs the units from N to 3N with N = 100, 200, 400, 800
// and 1600, which keeps each level dear at the stage a player reaches it and every price
// finite; the speed item, which also shortens the wait, costs twice as much. Simulated greedy
// play buys them when they pay back soonest and keeps its early pacing.
// Beyond its fifth level a cash item costs a thousand times more each purchase.
// Two items raise every business at once: profit for investors (x2, from a thousand up by ten
// each level) and speed for coins (x2, from 50 coins, doubling), as rare boosts beside the cash
// ones. No price ever stands still: each item's tables run on, rising, to the largest amount
// its currency holds, so each further factor costs many times the one before.
class UpgradeItemCatalog {
public:
    UpgradeItemCatalog() = delete;

    static constexpr int Levels = 5;
    static constexpr int ProfitFactor = 3;
    static constexpr int SpeedFactor = 2;
    static constexpr double CashTailStep = 1e6;

    static const std::vector<UpgradeItemRow>& All();
    // The reason a row cannot be offered (no price, a price or factor that is not positive,
    // no name for a level), or empty for a sound row.
    static std::string FaultOf(const UpgradeItemRow& row);
};

}  // namespace fe
