#pragma once

#include <string>

#include "engine/Component.h"
#include "upgrades/UpgradeType.h"

namespace fe {

// The settings of one coin-shop booster, set with the scene; its view on the same object
// shows and sells it.
class ShopItem : public engine::Component {
public:
    // Names the stored purchase flag of a one-time item.
    int ItemId = 0;
    // The business the booster applies to; -1 means every business.
    int TargetId = -1;
    std::string Name;
    std::string Description;
    int Price = 0;
    std::string Icon;
    bool OneTimePurchase = false;
    // Multipliers go to the permanent fields, which a reset keeps.
    bool Permanent = true;
    fe::UpgradeType UpgradeType = fe::UpgradeType::Profit;
    // The profit factor; also the size of the video-boost and lootbox kinds.
    int ProfitMultiplier = 1;
    int TimeMultiplier = 1;
    // Days of earnings a future-balance booster pays out.
    int DaysOfFutureBalance = 0;
};

}  // namespace fe
