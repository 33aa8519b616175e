#pragma once

#include <string>

#include "economy/RewardType.h"

namespace fe {

// One product that the in-app store sells. A new listing grants nothing: every field
// is zero, false or empty.
class StoreListing {
public:
    // List price in US dollars; the store charges its own localised price.
    double Price = 0.0;
    int Coins = 0;
    bool HasBonus = false;
    RewardType BonusType = RewardType::SpeedUpgrade;
    // A multiplier for the two upgrade kinds, a count of lootboxes for Lootbox.
    int BonusValue = 0;
    std::string StoreIdentifier;
    // Offered only as a flash sale.
    bool IsPromotion = false;
    // Percentage saving advertised on the flash-sale screen.
    float AmountSaved = 0.0f;

    bool operator==(const StoreListing& other) const;
};

}  // namespace fe
