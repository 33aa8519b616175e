/*
 * Holds the coin shop's items as a compile-time table, offers lookup by id, and checks a table for
 * faults. Rows are filled by position, so a field added in the middle of ShopItemConfig shifts the
 * values of each row. Which number fields count depends on the kind, and CheckRow tests the one
 * that its kind uses. Check runs CheckRow on each row and adds the rules that need the whole
 * table: unique ids and the items behind the speed badges. Faults are collected as text rather
 * than thrown, so one run can report several.
 */
#include "scenes/ShopCatalog.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <set>

#include "scenes/ArtCatalog.h"
#include "scenes/BusinessCatalog.h"

namespace fe {

namespace {

using T = UpgradeType;

// Prices follow the store's coin packs (10, 20, 60, 120, 250, 650, 1500 coins): a run-only
// booster costs about the smallest packs, a permanent booster for one business the 60-coin
// pack, one for every business a pack of 120 coins or more, and the speed boosters for good
// climb with their factor. Every booster for good is sold once: bought again and again, its
// factor would compound across resets without bound. The four permanent speed boosters (items 2 to 5) are the ones the
// speed badges ask for; the micromanager (item 1) unlocks the x20 button for good.
constexpr std::array<ShopItemConfig, 18> Items{{
    {1, T::Micromanager, -1, true, true, 0, 0, 0, 150, "Micromanager",
     "Unlocks the x20 button: every payout while you hold it counts twenty times.", "shop_micro"},
    {2, T::Time, -1, true, true, 0, 2, 0, 60, "Speed x2", "Every business runs twice as fast, in every run.",
     "shop_speed"},
    {3, T::Time, -1, true, true, 0, 4, 0, 120, "Speed x4", "Every business runs four times as fast, in every run.",
     "shop_speed"},
    {4, T::Time, -1, true, true, 0, 6, 0, 250, "Speed x6", "Every business runs six times as fast, in every run.",
     "shop_speed"},
    {5, T::Time, -1, true, true, 0, 8, 0, 450, "Speed x8", "Every business runs eight times as fast, in every run.",
     "shop_speed"},
    {6, T::Profit, -1, true, true, 3, 0, 0, 150, "Profit x3 for good",
     "Every business earns three times as much, in every run.", "shop_profit"},
    {7, T::Profit, -1, false, false, 3, 0, 0, 20, "Profit x3 this run",
     "Every business earns three times as much until the next reset.", "shop_profit"},
    {8, T::Time, -1, false, false, 0, 2, 0, 20, "Speed x2 this run",
     "Every business runs twice as fast until the next reset.", "shop_speed"},
    {9, T::Profit, 0, true, true, 7, 0, 0, 60, "Rickshaws profit x7",
     "The rickshaws earn seven times as much, in every run.", "shop_profit"},
    {10, T::Time, 1, true, true, 0, 3, 0, 60, "Taxis speed x3", "The taxis run three times as fast, in every run.",
     "shop_speed"},
    {11, T::Profit, 2, false, false, 10, 0, 0, 10, "Buses profit x10 this run",
     "The buses earn ten times as much until the next reset.", "shop_profit"},
    {12, T::Time, 3, false, false, 0, 5, 0, 10, "Trams speed x5 this run",
     "The trams run five times as fast until the next reset.", "shop_speed"},
    {13, T::FutureBalance, -1, true, false, 0, 0, 1, 20, "A day ahead",
     "Collect now what your managed businesses earn in a day.", "shop_future"},
    {14, T::FutureBalance, -1, true, false, 0, 0, 7, 100, "A week ahead",
     "Collect now what your managed businesses earn in a week.", "shop_future"},
    {15, T::AdvertisementBoost, -1, true, true, 3, 0, 0, 120, "Video boost x3",
     "A watched video multiplies offline earnings by three instead of two.", "shop_video"},
    {16, T::AdvertisementBoost, -1, true, true, 4, 0, 0, 250, "Video boost x4",
     "A watched video multiplies offline earnings by four.", "shop_video"},
    {17, T::Reward, -1, true, false, 3, 0, 0, 30, "Three lootboxes", "Three lootboxes to open.", "shop_lootbox"},
    {18, T::Reward, -1, true, false, 10, 0, 0, 90, "Ten lootboxes", "Ten lootboxes to open.", "shop_lootbox"},
}};

// Pairs of item id and speed factor that repeat what the table says: {3, 4} means item 3 sells
// speed x4. Check compares the two, so a change to one side alone is reported.
constexpr std::array<ShopCatalog::BadgeItem, 4> SpeedBadgeItems{{{2, 2}, {3, 4}, {4, 6}, {5, 8}}};

}  // namespace

// The span views constant data that lives for the whole program, so callers may keep it and the
// pointers into it.
std::span<const ShopItemConfig> ShopCatalog::All() { return Items; }

std::span<const ShopCatalog::BadgeItem> ShopCatalog::BadgeItems() { return SpeedBadgeItems; }

// Returns a pointer into the table, or null for an unknown id, so callers have to test it.
const ShopItemConfig* ShopCatalog::Find(int itemId) {
    const auto it = std::find_if(Items.begin(), Items.end(), [itemId](const auto& i) { return i.itemId == itemId; });
    return it != Items.end() ? &*it : nullptr;
}

// Tests run on after a fault, so a row with a zero price and no name yields two lines.
std::vector<std::string> ShopCatalog::CheckRow(const ShopItemConfig& item) {
    std::vector<std::string> faults;
    // Puts the item in front of each message, as in "shop item 7: its price 0 is not positive".
    const auto fault = [&](std::string_view what) {
        faults.push_back(fmt::format("shop item {}: {}", item.itemId, what));
    };
    if (item.price <= 0) {
        fault(fmt::format("its price {} is not positive", item.price));
    }
    if (item.name.empty()) {
        fault("it has no name");
    }
    if (!ArtCatalog::Has(item.icon)) {
        fault(fmt::format("its icon \"{}\" is no picture of the game", item.icon));
    }
    // -1 stands for every business and is let through before the lookup, which only knows single
    // businesses.
    if (item.targetId != -1 && BusinessCatalog::Find(item.targetId) == nullptr) {
        fault(fmt::format("its target {} is no business", item.targetId));
    }
    // There is no default, so a new kind gets no check of its own until a case is added here.
    switch (item.kind) {
        case T::Profit:
            // Factors are whole numbers, so 2 is the smallest that has an effect; 1 would sell
            // nothing and 0 would wipe out the earnings.
            if (item.profitMultiplier < 2) {
                fault(fmt::format("its profit factor {} is not above 1", item.profitMultiplier));
            }
            break;
        case T::Time:
            if (item.timeMultiplier < 2) {
                fault(fmt::format("its speed factor {} is not above 1", item.timeMultiplier));
            }
            break;
        case T::FutureBalance:
            if (item.daysOfFutureBalance <= 0) {
                fault(fmt::format("its {} days of future balance are not positive", item.daysOfFutureBalance));
            }
            break;
        case T::AdvertisementBoost:
            // For this kind profitMultiplier is the video factor. A watched video already gives 2,
            // so an item has to offer at least 3 to be worth its price.
            if (item.profitMultiplier <= 2) {
                fault(fmt::format("its video-boost factor {} is not above the usual 2", item.profitMultiplier));
            }
            break;
        case T::Reward:
            // Here profitMultiplier is the number of lootboxes, so 1 is a valid value although it
            // would fail as a profit factor.
            if (item.profitMultiplier <= 0) {
                fault(fmt::format("its {} lootboxes are not positive", item.profitMultiplier));
            }
            break;
        case T::Micromanager:
            if (!item.oneTime) {
                fault("the micromanager can be bought once only");
            }
            break;
        // These kinds exist for other upgrades, so a shop row that uses one is a fault whatever
        // its numbers are.
        case T::InvestorEffectiveness:
        case T::FreeGenerators:
            fault("its kind does nothing in the shop");
            break;
    }
    return faults;
}

// Works on the table it is given, not on Items, but the badge rule applies to it as well: an empty
// table returns one fault for each badge item.
std::vector<std::string> ShopCatalog::Check(std::span<const ShopItemConfig> items) {
    std::vector<std::string> faults;
    std::set<int> ids;
    for (const auto& item : items) {
        // insert reports false for an id already seen. The repeated row is still checked below
        // like the others.
        if (!ids.insert(item.itemId).second) {
            faults.push_back(fmt::format("shop item {}: the id stands twice", item.itemId));
        }
        // The temporary list lives until the loop ends, so its strings can be moved out instead of
        // copied.
        for (auto& f : CheckRow(item)) {
            faults.push_back(std::move(f));
        }
    }
    for (const auto& badge : SpeedBadgeItems) {
        const auto it = std::find_if(items.begin(), items.end(),
                                     [&badge](const auto& i) { return i.itemId == badge.itemId; });
        // The test for a missing item must stay first, since the rest read through the iterator.
        // For badge {5, 8} the row with id 5 has to be a Time item for target -1, permanent,
        // one-time and with factor 8; one mismatch is enough for the fault.
        if (it == items.end() || it->kind != T::Time || it->targetId != -1 || !it->permanent || !it->oneTime ||
            it->timeMultiplier != badge.timeMultiplier) {
            faults.push_back(
                fmt::format("shop item {}: the speed badges need it to be the one-time permanent x{} "
                            "speed booster for every business",
                            badge.itemId, badge.timeMultiplier));
        }
    }
    return faults;
}

}  // namespace fe
