#pragma once

#include "engine/Component.h"

namespace fe {

// Scene-wide play settings that every business controller reads.
class GameManager : public engine::Component {
public:
    // The quantity the buy buttons buy; 0 means as many as the balance affords.
    int BuyMultiplier = 1;
    // The ad boost multiplier of every business's income on the screen.
    int InternalProfitMultiplier = 1;

    // Counts a named statistic, for controls of the screen.
    void CollectCustomStat(const std::string& stat);
};

}  // namespace fe
