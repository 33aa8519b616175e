#pragma once

#include <optional>
#include <string>

#include "engine/DateTime.h"
#include "monetization/StoreListing.h"

namespace fe {

// The flash sale on offer, kept inside the player record so it survives restarts.
class FlashSaleItem {
public:
    std::optional<StoreListing> Listing;
    // The player bought or dismissed this offer; it stays hidden until the next one.
    bool ShouldHide = false;
    // The offer's end, a local time.
    engine::DateTime ExpirationDate;
    // The offer panel is open. Not saved, so a restart always starts with it closed.
    bool ActiveOnScreen = false;
    // Name of the offer's picture in the picture registry; derived, not saved.
    std::string Picture;

    // Compares what the player record stores; the screen-only fields are left out.
    bool SameStoredState(const FlashSaleItem& other) const;
};

}  // namespace fe
