#include "frontend/sim/UnitLadder.h"

#include <limits>

#include "economy/Generator.h"
#include "progression/LevelDb.h"

namespace fe::sim {

UnitLadder::Step UnitLadder::Next(const Generator& gen, int owned) {
    constexpr int None = std::numeric_limits<int>::max();
    int next = None;
    for (const int t : gen.CountForHalfing) {
        if (t > owned && t < next) {
            next = t;
        }
    }
    const auto& rungs = LevelDb::Levels();
    // Entering rung r at the count that ends rung r - 1 grants rung r's reward.
    for (std::size_t r = 1; r < rungs.size(); ++r) {
        const int at = rungs[r - 1].NextLevelCount;
        if (at > owned && at < next) {
            next = at;
        }
    }
    if (next == None) {
        return {};
    }
    Step step{next - owned, 1.0};
    for (const int t : gen.CountForHalfing) {
        if (t == next) {
            step.factor *= 2.0;
        }
    }
    for (std::size_t r = 1; r < rungs.size(); ++r) {
        const auto type = rungs[r].RewardType;
        const bool income = type == RewardType::SpeedUpgrade || type == RewardType::ProfitUpgrade;
        if (rungs[r - 1].NextLevelCount == next && income && rungs[r].RewardValue > 0) {
            step.factor *= rungs[r].RewardValue;
        }
    }
    return step;
}

}  // namespace fe::sim
