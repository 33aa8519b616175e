/*
 * Merges a business's halving counts and the milestone rungs into one sorted table of counts and
 * factors, which Next() searches for the first count above the units owned.
 */
#include "frontend/sim/UnitLadder.h"

#include <algorithm>
#include <map>

#include "economy/Generator.h"
#include "progression/LevelDb.h"

namespace fe::sim {

UnitLadder::UnitLadder(const Generator& gen) {
    std::map<int, double> factors;
    for (const int t : gen.CountForHalfing) {
        factors.try_emplace(t, 1.0).first->second *= 2.0;
    }
    const auto& rungs = LevelDb::Levels();
    // Entering rung r at the count that ends rung r - 1 grants rung r's reward.
    for (std::size_t r = 1; r < rungs.size(); ++r) {
        const auto type = rungs[r].RewardType;
        const bool income = type == RewardType::SpeedUpgrade || type == RewardType::ProfitUpgrade;
        // A rung with another kind of reward still enters its count, with factor 1, so Next() can
        // stop at a step that leaves income unchanged.
        double& f = factors.try_emplace(rungs[r - 1].NextLevelCount, 1.0).first->second;
        if (income && rungs[r].RewardValue > 0) {
            f *= rungs[r].RewardValue;
        }
    }
    _steps.assign(factors.begin(), factors.end());
}

UnitLadder::Step UnitLadder::Next(int owned) const {
    // The search is strict: with steps at 25 and 50, owning 25 gives 25 units to go, not 0.
    const auto next = std::upper_bound(_steps.begin(), _steps.end(), owned,
                                       [](int units, const std::pair<int, double>& step) {
                                           return units < step.first;
                                       });
    if (next == _steps.end()) {
        return {};
    }
    return {next->first - owned, next->second};
}

}  // namespace fe::sim
