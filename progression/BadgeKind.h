#pragma once

namespace fe {

// The condition a badge waits for; each kind reads its own parameters of the badge.
enum class BadgeKind : int {
    // At least MaxGeneratorCount different businesses owned.
    MinimumGeneratorBadge = 0,
    // All ten businesses owned, each with at least N units.
    AtLeastNGeneratorsBadge = 1,
    // At least MaxManagersCount managers hired.
    AllManagersBadge = 2,
    // The lifetime statistic StatString at least Min.
    MinStatBadge = 3,
    // All ten businesses owned and at least ten cash upgrades bought.
    AllUpgradesBadge = 4,
    // The one-time shop booster ShopItemId bought (and, with ShouldActivateAfterReset,
    // at least one investors reset done).
    ShopItemBadge = 5,
};

}  // namespace fe
