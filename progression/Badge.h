#pragma once

#include <string>

#include "economy/RewardType.h"
#include "progression/BadgeKind.h"

namespace fe {

// One run-wide goal of the badge table: its texts, its reward, its condition as a kind
// with parameters, and whether the current run has earned it.
class Badge {
public:
    // The id shared by every generated "Tycoon Level" step; it also marks them as
    // tycoon badges for the picture lookup.
    static constexpr int TycoonId = -1;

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

    bool IsTycoon() const { return Id == TycoonId; }

    // "x{0} Profit" or "x{0} Speed" with RewardValue; empty for every other reward.
    std::string RewardText() const;
};

}  // namespace fe
