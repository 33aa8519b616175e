#pragma once

#include <vector>

#include "minigames/RewardManagerBase.h"
#include "minigames/RewardWithChance.h"

namespace fe {

// The chance-weighted table: each prize stands in the table as often as its chance says, and
// a draw takes one entry alike, so a prize's share is its chance over the sum of chances.
class RewardManager2 : public RewardManagerBase {
public:
    // Builds the table from the game's generator.
    void Start() override;

    const prizes::Reward* PickReward(const AllManagers& bman, engine::GameRandom& random) const override;
    Odds CurrentOdds(const AllManagers& bman) const override;
    std::string Validate() const override;

    // Puts each prize into the table Chance times, in entry order, then shuffles it in place:
    // each entry from the last down to the second swaps with one drawn before it.
    void BuildTable(engine::GameRandom& random);
    const std::vector<const prizes::Reward*>& RewardTable() const { return _rewardTable; }

    std::vector<RewardWithChance> Rewards;
    // A table that only publishes odds needs no draws, so it takes none from the game's generator.
    bool BuildTableAtStart = true;

private:
    std::vector<const prizes::Reward*> _rewardTable;
};

}  // namespace fe
