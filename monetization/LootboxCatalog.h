#pragma once

#include <string>
#include <vector>

#include "monetization/LootboxItem.h"

namespace fe {

// The game's lootbox candidates and the daily bonus row's boxes.
class LootboxCatalog {
public:
    LootboxCatalog() = delete;

    struct Day {
        const char* DayName;
        const char* Picture;
        int RewardCount;
    };

    // The picture of a closed box opened from the rewards button.
    static constexpr const char* RewardsBoxPicture = "lvlUp";

    static const std::vector<LootboxItem>& Candidates();
    static const std::vector<Day>& Days();
    // What is wrong with a candidate table: each rarity needs a candidate that is not a unit
    // reward (units skip businesses not owned, so only such a one keeps every slot filled), and
    // no candidate may be a manager, which gives nothing. Empty when the table is sound.
    static std::string Check(const std::vector<LootboxItem>& candidates);
};

}  // namespace fe
