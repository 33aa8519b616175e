#pragma once

#include <string>

#include "minigames/Reward.h"

namespace fe::prizes {

// Coins, given free (they count as acquired, not bought).
class CoinReward : public Reward {
public:
    void Apply(const AllManagers& bman) const override;
    bool GivesSomethingNow(const AllManagers& bman) const override;
    std::string Validate() const override;
    double CoinsGiven() const override { return Coins; }
    std::string Effect() const override;

    int Coins = 0;
};

}  // namespace fe::prizes
