/*
 * Turns one constant table of prizes into reward objects. Prizes and Categories both walk Rows in
 * order and build a new object per row through Make, so their results describe the same prizes but
 * share no objects. Prizes pairs each reward with its whole-number chance, while Categories
 * gathers neighbouring rows under one heading. A new prize is a new row, and its place in the
 * table decides how it is grouped.
 */
#include "minigames/MiniGameTables.h"

#include <memory>
#include <string>
#include <utility>

#include "minigames/CoinReward.h"
#include "minigames/GeneratorReward.h"
#include "minigames/LifetimeBalanceReward.h"
#include "minigames/ManagerReward.h"
#include "minigames/MultiplierReward.h"

namespace fe {

namespace {

enum class Kind { Share, Coins, Manager, Units, Profit, Speed };

struct Row {
    Kind kind;
    const char* name;
    const char* icon;
    // The share, the coins, the units or the factor, by kind.
    double amount;
    // Read only for managers and units; the other kinds leave it at 0, which does not mean
    // business 0 there.
    int business;
    int chance;
};

// Chances add up to 100, so each is the prize's percentage of the wins.
constexpr Row Rows[] = {
    {Kind::Share, "Small fare box", "ui_cash", 0.10, 0, 22},
    {Kind::Share, "Full fare box", "ui_cash", 0.25, 0, 13},
    {Kind::Share, "Rush-hour takings", "ui_cash", 0.50, 0, 6},
    {Kind::Coins, "Coin purse", "ui_coin", 3, 0, 12},
    {Kind::Coins, "Coin chest", "ui_coin", 10, 0, 4},
    {Kind::Manager, "Rickshaw foreman", "ui_manager", 0, 0, 5},
    {Kind::Manager, "Taxi dispatcher", "ui_manager", 0, 1, 4},
    {Kind::Manager, "Bus controller", "ui_manager", 0, 2, 3},
    {Kind::Manager, "Tram supervisor", "ui_manager", 0, 3, 2},
    {Kind::Units, "Rickshaw convoy", "biz_rickshaw", 25, 0, 6},
    {Kind::Units, "Taxi rank", "biz_taxi", 10, 1, 5},
    {Kind::Units, "Bus depot", "biz_bus", 5, 2, 4},
    {Kind::Units, "Tram line", "biz_tram", 3, 3, 3},
    {Kind::Units, "Limousine pair", "biz_limousine", 2, 4, 2},
    {Kind::Units, "Spare airliner", "biz_plane", 1, 5, 2},
    {Kind::Units, "Submarine berth", "biz_submarine", 1, 6, 1},
    {Kind::Units, "Shuttle pad", "biz_shuttle", 1, 7, 1},
    {Kind::Units, "Teleporter booth", "biz_teleporter", 1, 8, 1},
    {Kind::Profit, "Golden ticket", "ui_star", 2, 0, 3},
    {Kind::Speed, "Green wave", "ui_star", 2, 0, 1},
};

// Builds the class that fits the row's kind, then fills in the name, icon and chance that all
// kinds share. Each kind needs a case here: without one, reward would stay null and the lines
// after the switch would dereference it.
std::unique_ptr<prizes::Reward> Make(const Row& row) {
    std::unique_ptr<prizes::Reward> reward;
    switch (row.kind) {
        case Kind::Share: {
            auto r = std::make_unique<prizes::LifetimeBalanceReward>();
            r->PercentGain = row.amount;
            reward = std::move(r);
            break;
        }
        case Kind::Coins: {
            auto r = std::make_unique<prizes::CoinReward>();
            // The cast drops a fraction, so coins and units need whole amounts in the table.
            r->Coins = static_cast<int>(row.amount);
            reward = std::move(r);
            break;
        }
        case Kind::Manager: {
            auto r = std::make_unique<prizes::ManagerReward>();
            r->GeneratorIDToManage = row.business;
            reward = std::move(r);
            break;
        }
        case Kind::Units: {
            auto r = std::make_unique<prizes::GeneratorReward>();
            r->GeneratorID = row.business;
            r->Count = static_cast<int>(row.amount);
            reward = std::move(r);
            break;
        }
        case Kind::Profit:
        case Kind::Speed: {
            // Both boosts use one class: the amount goes to one factor and the other keeps its
            // default of 1, so the golden ticket becomes profit x2 and speed x1.
            auto r = std::make_unique<prizes::MultiplierReward>();
            (row.kind == Kind::Profit ? r->Profit : r->Speed) = static_cast<int>(row.amount);
            reward = std::move(r);
            break;
        }
    }
    reward->Name = row.name;
    reward->Icon = row.icon;
    reward->WinChance = static_cast<float>(row.chance) / 100.0f;
    return reward;
}

const char* CategoryName(Kind kind) {
    switch (kind) {
        case Kind::Share:
            return "Cash";
        case Kind::Coins:
            return "Coins";
        case Kind::Manager:
            return "Managers";
        case Kind::Units:
            return "Vehicles";
        case Kind::Profit:
        case Kind::Speed:
            return "Boosts";
    }
    return "Boosts";
}

}  // namespace

std::vector<RewardWithChance> MiniGameTables::Prizes() {
    std::vector<RewardWithChance> prizes;
    for (const auto& row : Rows) {
        prizes.push_back({row.chance, Make(row)});
    }
    return prizes;
}

std::vector<RewardCategory> MiniGameTables::Categories() {
    std::vector<RewardCategory> categories;
    for (const auto& row : Rows) {
        const std::string name = CategoryName(row.kind);
        // Only the last category is compared, so rows with the same heading must stay together; a
        // cash row placed after the coins would open a second Cash category. Profit and Speed
        // share a heading, so the last two rows end up in one category.
        if (categories.empty() || categories.back().Name != name) {
            categories.push_back({name, 1.0f, {}});
        }
        categories.back().Rewards.push_back(Make(row));
    }
    return categories;
}

}  // namespace fe
