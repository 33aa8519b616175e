/*
 * Declares the prize that adds a preset sum to the balance.
 */
#pragma once

#include <string>

#include "minigames/Reward.h"

namespace fe::prizes {

// A fixed amount of cash.
class BalanceReward : public Reward {
public:
    void Apply(const AllManagers& bman) const override;
    bool GivesSomethingNow(const AllManagers& bman) const override;
    std::string Validate() const override;
    std::string Effect() const override;

    // The default of 0 fails Validate(), so an amount must be set.
    double BalanceGain = 0.0;
};

}  // namespace fe::prizes
