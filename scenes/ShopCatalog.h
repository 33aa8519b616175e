#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "upgrades/UpgradeType.h"

namespace fe {

// One coin-shop booster as data: what it multiplies or gives, for whom, for how long, and
// its price and texts.
struct ShopItemConfig {
    int itemId;
    UpgradeType kind;
    // A business id, or -1 for every business.
    int targetId;
    bool permanent;
    bool oneTime;
    int profitMultiplier;
    int timeMultiplier;
    int daysOfFutureBalance;
    int price;
    std::string_view name;
    std::string_view description;
    std::string_view icon;
};

// The coin shop's boosters in shop order, and the checks the scene build runs on them.
class ShopCatalog {
public:
    ShopCatalog() = delete;

    static std::span<const ShopItemConfig> All();
    static const ShopItemConfig* Find(int itemId);

    // The one-time items the speed badges name, with the speed factor each must sell.
    struct BadgeItem {
        int itemId;
        int timeMultiplier;
    };
    static std::span<const BadgeItem> BadgeItems();

    // Every fault of the table, one readable line each; empty for a sound table.
    static std::vector<std::string> Check(std::span<const ShopItemConfig> items);
    // The faults of one row alone.
    static std::vector<std::string> CheckRow(const ShopItemConfig& item);
};

}  // namespace fe
