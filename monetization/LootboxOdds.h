#pragma once

#include <string>
#include <vector>

#include "monetization/LootboxItem.h"
#include "monetization/Rarity.h"

namespace fe {

// The published odds of a lootbox slot, worked out from the candidate table: each rarity's
// chance as the draw takes it, and each candidate's share within its rarity.
class LootboxOdds {
public:
    LootboxOdds() = delete;

    struct Line {
        // A rarity's heading, or one candidate under it.
        bool Heading = false;
        fe::Rarity Rarity = fe::Rarity::Common;
        std::string Text;
        // The chance of the rarity, or the candidate's share within its rarity, 0..1.
        double Chance = 0.0;
        // A unit reward, which only comes for a business the player owns.
        bool OwnedOnly = false;
    };

    static constexpr const char* OwnedOnlyNote =
        "* Units only come for a business you own; otherwise that share goes to the rest of the rarity.";

    // Rarest first, each heading followed by its candidates in table order.
    static std::vector<Line> Lines(const std::vector<LootboxItem>& candidates);
    // "Legendary 1%", "  250 coins 33.3%", "  25 rickshaws * 20%".
    static std::string Format(const Line& line);
};

}  // namespace fe
