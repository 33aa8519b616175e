#pragma once

#include <vector>

#include "minigames/RewardCategory.h"
#include "minigames/RewardManagerBase.h"

namespace fe {

// The category table: a category drawn alike among those with a prize to give, then a prize
// drawn alike among that category's prizes that give something now.
class RewardManager : public RewardManagerBase {
public:
    const prizes::Reward* PickReward(const AllManagers& bman, engine::GameRandom& random) const override;
    Odds CurrentOdds(const AllManagers& bman) const override;
    std::string Validate() const override;

    std::vector<RewardCategory> Categories;

private:
    // The prizes of each category that give something now; categories without one are left out.
    std::vector<std::vector<const prizes::Reward*>> Eligible(const AllManagers& bman) const;
};

}  // namespace fe
