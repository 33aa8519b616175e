#pragma once

#include <string>

#include "minigames/Reward.h"

namespace fe::prizes {

// Permanent factors on every business's profit and speed; they outlast resets.
class MultiplierReward : public Reward {
public:
    void Apply(const AllManagers& bman) const override;
    bool GivesSomethingNow(const AllManagers& bman) const override;
    std::string Validate() const override;
    std::string Effect() const override;

    int Profit = 1;
    int Speed = 1;
};

}  // namespace fe::prizes
