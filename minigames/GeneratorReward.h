#pragma once

#include <string>

#include "minigames/Reward.h"

namespace fe::prizes {

// Units of one business, without price, experience or unit statistic.
class GeneratorReward : public Reward {
public:
    void Apply(const AllManagers& bman) const override;
    bool GivesSomethingNow(const AllManagers& bman) const override;
    std::string Validate() const override;
    std::string Effect() const override;

    int GeneratorID = 0;
    int Count = 1;
};

}  // namespace fe::prizes
