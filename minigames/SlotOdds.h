#pragma once

#include <vector>

#include "events/AllManagers.h"
#include "minigames/Reward.h"

namespace fe {

class RewardManagerBase;

// The published odds of the slot machine, computed from the very table and chance the draw
// uses, for the player as things stand (prizes that would give nothing now are out of the draw).
struct SlotOdds {
    struct Line {
        const prizes::Reward* reward = nullptr;
        double perWin = 0.0;
        double perPull = 0.0;
    };

    double winChance = 0.0;
    std::vector<Line> lines;
    // The coins one pull returns on average, to set against its coin price.
    double averageCoinsPerPull = 0.0;

    static SlotOdds Compute(const RewardManagerBase& table, double winChance, const AllManagers& bman);
};

}  // namespace fe
