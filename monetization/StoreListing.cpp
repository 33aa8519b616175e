/*
 * Compares listings field by field, with exact floating-point equality for the price and the
 * saving, so the slightest difference makes them unequal.
 */
#include "monetization/StoreListing.h"

namespace fe {

bool StoreListing::operator==(const StoreListing& other) const {
    return Price == other.Price && Coins == other.Coins && HasBonus == other.HasBonus && BonusType == other.BonusType &&
           BonusValue == other.BonusValue && StoreIdentifier == other.StoreIdentifier &&
           IsPromotion == other.IsPromotion && AmountSaved == other.AmountSaved;
}

}  // namespace fe
