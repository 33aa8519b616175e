#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/GameRandom.h"
#include "events/AllManagers.h"
#include "minigames/Reward.h"

namespace fe {

class RewardView;

// A prize table of the slot machine. Draws weigh only the prizes that would give something
// now, in proportion to their chances, so a win never announces a prize that pays nothing.
class RewardManagerBase : public engine::Component {
public:
    // One prize and its chance per win.
    using Odds = std::vector<std::pair<const prizes::Reward*, double>>;

    // A prize drawn with the game's generator; null only when no prize gives anything now.
    virtual const prizes::Reward* PickReward(const AllManagers& bman, engine::GameRandom& random) const = 0;
    // Every prize with its chance per win as the draw would make it now.
    virtual Odds CurrentOdds(const AllManagers& bman) const = 0;
    // The fault of a badly made table, or empty when it is sound.
    virtual std::string Validate() const = 0;

    // Draws a prize and hands it to the prize view, which pays it; returns it (null: nothing won).
    const prizes::Reward* CreateReward(const AllManagers& bman, engine::GameRandom& random);

    fe::RewardView* RewardView = nullptr;
};

}  // namespace fe
