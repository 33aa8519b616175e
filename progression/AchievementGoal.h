#pragma once

#include <string>

#include "progression/Achievement.h"
#include "progression/AchievementText.h"

namespace fe {

// One achievement of a run: own at least TargetCount units of business TargetGeneratorId.
// Info is what the notification announces when it completes.
struct AchievementGoal {
    Achievement Info;
    int TargetGeneratorId = 0;
    int TargetCount = 0;
    // Rebuilt from the player record at every start.
    bool IsCompleted = false;

    std::string RewardText() const { return RewardTextOf(Info); }
};

}  // namespace fe
