#pragma once

#include <string>

#include "events/AllManagers.h"

namespace fe::prizes {

// A slot-machine prize. The prizes live in their own namespace because the achievements
// already have a reward of their own called MultiplierReward.
class Reward {
public:
    virtual ~Reward() = default;

    // Pays the prize into the player's economy and counts it as one reward unlocked.
    virtual void Apply(const AllManagers& bman) const = 0;
    // Whether paying the prize now would change anything; a prize that would not (a manager
    // already hired, a share of an empty balance) is left out of the draw.
    virtual bool GivesSomethingNow(const AllManagers& bman) const;
    // The fault of a badly made prize, or empty when it is sound.
    virtual std::string Validate() const;
    // The coins the prize gives, for the published average return of a coin pull.
    virtual double CoinsGiven() const { return 0.0; }
    // What the prize does, in the words of the odds list.
    virtual std::string Effect() const = 0;

    std::string Name;
    // The picture of the prize.
    std::string Icon;
    // Kept with the prize as the table's author wrote it; the draw weighs by the table's own chances.
    float WinChance = 0.0f;

protected:
    static void CountUnlocked();
};

}  // namespace fe::prizes
