#pragma once

#include <string>

#include "monetization/LootboxRewardType.h"
#include "monetization/Rarity.h"

namespace fe {

// One possible lootbox reward, as the candidate table sets it.
struct LootboxItem {
    // The picture shown when the item is revealed.
    std::string Icon;
    fe::Rarity Rarity = fe::Rarity::Common;
    // The text under the revealed item; a share of the balance shows the amount paid instead.
    std::string DescText;
    // The business the reward applies to; -1 for none in particular.
    int TargetGenerator = -1;
    LootboxRewardType RewardType = LootboxRewardType::Coins;
    // Coins, units, a multiplier, investors, money, or a fraction of the balance.
    double RewardValue = 0.0;
    // The coins of a CoinsAndBalance reward.
    double RewardValue2 = 0.0;

    // Units of a business: they only come for a business the player owns.
    bool IsUnitReward() const { return RewardType == LootboxRewardType::Generators; }
};

}  // namespace fe
