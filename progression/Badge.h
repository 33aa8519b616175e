#pragma once

#include <string>

#include "economy/RewardType.h"
#include "progression/BadgeContext.h"
#include "progression/BadgeKind.h"

namespace fe {

// One run-wide goal of the badge table: its texts, its reward, its condition as a kind
// with parameters, and whether the current run has earned it.
class Badge {
public:
    // The generated "Tycoon Level" steps take the ids from here on, in table order, so the
    // record names each one; the picture lookup knows them by this range.
    static constexpr int FirstTycoonId = 14;
    // What older records stored for every generated step alike.
    static constexpr int LegacyTycoonId = -1;
    // The stored flag of a one-time shop booster is this prefix and the booster's id.
    static constexpr const char* SHOP_ITEM_KEY_PREFIX = "purchased_shop_item_";
    // The number of businesses that the kinds asking for every business count.
    static constexpr int AllBusinesses = 10;
    static constexpr int AllUpgradesCount = 10;

    int Id = 0;
    std::string Name;
    std::string Description;
    // Run-time state, restored from the player record.
    bool IsEarned = false;
    fe::RewardType RewardType = fe::RewardType::None;
    int RewardValue = 0;
    // When true the notification is shown after the first investors reset too.
    bool ShouldProcAfterReset = false;

    BadgeKind Kind = BadgeKind::MinimumGeneratorBadge;
    // The parameters; each kind reads only its own, the rest stay at zero or empty.
    int MaxGeneratorCount = 0;
    int N = 0;
    int MaxManagersCount = 0;
    std::string StatString;
    std::string DescString;
    int Min = 0;
    int ShopItemId = 0;
    bool ShouldActivateAfterReset = false;

    // The stored flag a ShopItemBadge reads, made once with the table.
    std::string ShopItemKey;

    bool IsTycoon() const { return Id >= FirstTycoonId; }

    // Whether the condition of the badge's kind holds now.
    bool Check(const BadgeContext& context) const;
    // The progress line of the details view.
    std::string ObjectiveText(const BadgeContext& context) const;

    // "x{0} Profit" or "x{0} Speed" with RewardValue; empty for every other reward.
    std::string RewardText() const;
};

}  // namespace fe
