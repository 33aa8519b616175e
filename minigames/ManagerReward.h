#pragma once

#include <string>

#include "minigames/Reward.h"

namespace fe::prizes {

// The manager of one business, hired free.
class ManagerReward : public Reward {
public:
    void Apply(const AllManagers& bman) const override;
    bool GivesSomethingNow(const AllManagers& bman) const override;
    std::string Validate() const override;
    std::string Effect() const override;

    int GeneratorIDToManage = 0;
};

}  // namespace fe::prizes
