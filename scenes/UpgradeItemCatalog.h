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
// follow the business's own unit price curve: level k costs a thousand units at the price of
// unit 25, 50, 100, 200, 300, 400, 500 and 600. Tripling a business's pay is worth about as
// much as tripling its units, so an item is as dear as the many units that would do the same
// at that stage; the speed item, which also shortens the wait, costs twice as much.
// Two items raise every business at once: profit for investors (x2, from a thousand up by ten
// each level) and speed for coins (x2, 50 to 400 coins), as rare boosts beside the cash ones.
class UpgradeItemCatalog {
public:
    UpgradeItemCatalog() = delete;

    static constexpr int Levels = 8;
    static constexpr int ProfitFactor = 3;
    static constexpr int SpeedFactor = 2;
    static constexpr double UnitsPerLevel = 1000.0;

    static const std::vector<UpgradeItemRow>& All();
    // The reason a row cannot be offered (no price, a price or factor that is not positive,
    // no name for a level), or empty for a sound row.
    static std::string FaultOf(const UpgradeItemRow& row);
};

}  // namespace fe
