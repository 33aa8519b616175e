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
// follow the business's own unit price curve: level k costs ten units at the price of unit
// 10, 25, 50, 100, 150, 200, 300 and 400, so an item is about as dear as the units a player
// buys at that stage, and the speed item, which also shortens the wait, costs twice as much.
// Two items raise every business at once: profit for investors (x2, from a thousand up by ten
// each level) and speed for coins (x2, 50 to 400 coins), as rare boosts beside the cash ones.
class UpgradeItemCatalog {
public:
    UpgradeItemCatalog() = delete;

    static constexpr int Levels = 8;
    static constexpr int ProfitFactor = 3;
    static constexpr int SpeedFactor = 2;

    static const std::vector<UpgradeItemRow>& All();
    // The reason a row cannot be offered (no price, a price or factor that is not positive,
    // no name for a level), or empty for a sound row.
    static std::string FaultOf(const UpgradeItemRow& row);
};

}  // namespace fe
