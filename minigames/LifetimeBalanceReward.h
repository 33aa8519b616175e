#pragma once

#include <string>

#include "minigames/Reward.h"

namespace fe::prizes {

// A share of the current balance.
class LifetimeBalanceReward : public Reward {
public:
    void Apply(const AllManagers& bman) const override;
    bool GivesSomethingNow(const AllManagers& bman) const override;
    std::string Validate() const override;
    std::string Effect() const override;

    // A fraction: 0.1 pays 10 % of the balance.
    double PercentGain = 0.0;
};

}  // namespace fe::prizes
