/*
 * Two sales match only when their saved fields do; the expiry's offset is compared separately from
 * the date itself.
 */
#include "monetization/FlashSaleItem.h"

namespace fe {

bool FlashSaleItem::SameStoredState(const FlashSaleItem& other) const {
    return Listing == other.Listing && ShouldHide == other.ShouldHide && ExpirationDate == other.ExpirationDate &&
           ExpirationDate.OffsetMinutes() == other.ExpirationDate.OffsetMinutes();
}

}  // namespace fe
