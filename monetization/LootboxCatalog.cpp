#include "monetization/LootboxCatalog.h"

#include <algorithm>

#include "monetization/RarityHelper.h"

namespace fe {

namespace {

using T = LootboxRewardType;

LootboxItem Item(Rarity rarity, T type, double value, const char* text, const char* icon, int target = -1) {
    LootboxItem item;
    item.Icon = icon;
    item.Rarity = rarity;
    item.DescText = text;
    item.TargetGenerator = target;
    item.RewardType = type;
    item.RewardValue = value;
    return item;
}

}  // namespace

const std::vector<LootboxItem>& LootboxCatalog::Candidates() {
    // Rewards stay worth having late in a run: shares of the balance grow with it, coins buy
    // boosters at any stage, and the rarest prizes are multipliers that outlive every reset.
    // Unit rewards name the first businesses, the ones a player owns soonest.
    static const std::vector<LootboxItem> table{
        Item(Rarity::Common, T::PercentBalance, 0.05, "5% of your cash", "ui_cash"),
        Item(Rarity::Common, T::PercentBalance, 0.1, "10% of your cash", "ui_cash"),
        Item(Rarity::Common, T::Coins, 3, "3 coins", "ui_coin"),
        Item(Rarity::Common, T::Generators, 25, "25 rickshaws", "biz_rickshaw", 0),
        Item(Rarity::Common, T::Generators, 10, "10 taxis", "biz_taxi", 1),
        Item(Rarity::Rare, T::PercentBalance, 0.25, "25% of your cash", "ui_cash"),
        Item(Rarity::Rare, T::Coins, 15, "15 coins", "ui_coin"),
        Item(Rarity::Rare, T::Generators, 10, "10 buses", "biz_bus", 2),
        Item(Rarity::Epic, T::PercentBalance, 0.5, "50% of your cash", "ui_cash"),
        Item(Rarity::Epic, T::Coins, 40, "40 coins", "ui_coin"),
        Item(Rarity::Epic, T::Generators, 10, "10 trams", "biz_tram", 3),
        Item(Rarity::Legendary, T::ProfitUpgrade, 2, "x2 profit for good", "ui_star"),
        Item(Rarity::Legendary, T::SpeedUpgrade, 1.5, "x1.5 speed for good", "ui_star"),
        Item(Rarity::Legendary, T::Coins, 250, "250 coins", "ui_coin"),
    };
    return table;
}

const std::vector<LootboxCatalog::Day>& LootboxCatalog::Days() {
    // A longer streak opens a bigger box, up to the five reveal slots on day seven.
    static const std::vector<Day> days{
        {"Day 1", "ui_star", 1}, {"Day 2", "ui_star", 2}, {"Day 3", "ui_star", 2}, {"Day 4", "ui_star", 3},
        {"Day 5", "ui_star", 3}, {"Day 6", "ui_star", 4}, {"Day 7", "lvlUp", 5},
    };
    return days;
}

std::string LootboxCatalog::Check(const std::vector<LootboxItem>& candidates) {
    for (const auto& c : candidates) {
        if (c.RewardType == T::Manager) {
            return "the lootbox candidate \"" + c.DescText + "\" is a manager reward, which gives nothing";
        }
    }
    for (const Rarity r : RarityHelper::RarestFirst) {
        const bool filled = std::any_of(candidates.begin(), candidates.end(),
                                        [r](const LootboxItem& c) { return c.Rarity == r && !c.IsUnitReward(); });
        if (!filled) {
            return std::string("the lootbox rarity ") + RarityHelper::NameOf(r) +
                   " holds no candidate that is not a unit reward, so a box could come out empty";
        }
    }
    return {};
}

}  // namespace fe
