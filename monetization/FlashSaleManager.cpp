/*
 * Keeps one store promotion at a time on offer in the player record and decides when the main
 * screen's button for it is shown. Start either switches the manager off for the run or checks the
 * stored offer and keeps or replaces it; Update then swaps in the next one when it has ended.
 * Offer and rotation index both live in the record, so Current hands out a pointer into it, and
 * FlashSaleScreen sets flags through that pointer which Update reads back for the button.
 */
#include "monetization/FlashSaleManager.h"

#include <fmt/format.h>

#include <limits>

#include "app/GlobalRefs.h"
#include "app/IGameService.h"
#include "app/ServiceLocator.h"
#include "economy/PlayerData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LogWriter.h"
#include "monetization/IAPManager.h"

namespace fe {

namespace {

// The offer's picture by bonus kind; kinds not listed have none.
struct BonusPicture {
    RewardType bonus;
    std::string_view picture;
};
constexpr BonusPicture BonusPictures[] = {
    {RewardType::SpeedUpgrade, "speed"},
    {RewardType::ProfitUpgrade, "profit"},
    {RewardType::Lootbox, "gift4"},
};

// A rotation index this far along can only come from a damaged record; it is also far from
// overflowing when it is counted up.
constexpr int LargestSaneIndex = std::numeric_limits<int>::max() / 2;

}  // namespace

std::string_view FlashSaleManager::PictureFor(RewardType bonus) {
    for (const auto& entry : BonusPictures) {
        if (entry.bonus == bonus) {
            return entry.picture;
        }
    }
    return {};
}

// A failed lookup is only logged: _clock stays null and Now falls back to a fixed date.
void FlashSaleManager::Awake() {
    try {
        _clock = ServiceLocator::Instance().Resolve<IGameService>();
    } catch (const std::exception& e) {
        GetEngine().GetLog().Write(std::string("FlashSaleManager: no game clock: ") + e.what());
    }
}

// The return type needs its fe:: prefix because the member IAPManager hides the class of that name
// in here.
fe::IAPManager* FlashSaleManager::Store() const { return IAPManager != nullptr ? IAPManager : GlobalRefs::IAP; }

PlayerData* FlashSaleManager::Record() const { return GlobalRefs::PlayerData; }

// Without a clock this returns the same moment on every call, so time stands still for countdowns
// and expiry.
engine::DateTime FlashSaleManager::Now() const {
    return _clock ? _clock->GetServerDateTime() : engine::DateTime::FromCivil(1337, 3, 3);
}

// The pointer leads into the record's own optional: it must not be kept past a reset, and after a
// rotation it shows the new offer.
FlashSaleItem* FlashSaleManager::Current() const {
    PlayerData* record = Record();
    if (_noShow || record == nullptr || !record->CurrentFlashSale) {
        return nullptr;
    }
    return &*record->CurrentFlashSale;
}

// Without a store, a record or promotions the offer comes back with an end but no listing, and the
// index does not move.
FlashSaleItem FlashSaleManager::GetNextSale() {
    FlashSaleItem offer;
    offer.ExpirationDate = Now() + OfferLength;
    const auto* store = Store();
    PlayerData* record = Record();
    if (store == nullptr || record == nullptr) {
        return offer;
    }
    const auto promotions = store->Promotions();
    if (promotions.empty()) {
        return offer;
    }
    const int count = static_cast<int>(promotions.size());
    // The stored index only counts up, so it is folded into the list here. Adding count covers a
    // negative one, whose remainder is negative in C++: with 9 promotions, 10 gives 1 and -1 gives
    // 8.
    const int index = ((record->CurrentPromotionIndex % count) + count) % count;
    offer.Listing = promotions[static_cast<std::size_t>(index)];
    offer.Picture = std::string(PictureFor(offer.Listing->BonusType));
    record->CurrentPromotionIndex += 1;
    return offer;
}

// Needs a record, which Start has checked before calling. The index is tested first, so a damaged
// one is found even when no offer is stored.
bool FlashSaleManager::StoredOfferIsSound(std::string& fault) const {
    const PlayerData& record = *Record();
    if (record.CurrentPromotionIndex < 0 || record.CurrentPromotionIndex > LargestSaneIndex) {
        fault = fmt::format("the promotion index {} is out of range", record.CurrentPromotionIndex);
        return false;
    }
    if (!record.CurrentFlashSale) {
        return true;
    }
    const auto& listing = record.CurrentFlashSale->Listing;
    if (!listing) {
        fault = "the stored offer has no listing";
        return false;
    }
    const auto* store = Store();
    // A stored offer cannot be confirmed without a store, so it counts as unsound then.
    const StoreListing* sold = store != nullptr ? store->ListingFor(listing->StoreIdentifier) : nullptr;
    if (sold == nullptr || !sold->IsPromotion) {
        fault = fmt::format("'{}' is no promotion of the store", listing->StoreIdentifier);
        return false;
    }
    // A bonus kind the record could not read, or terms the store no longer sells.
    if (!(*sold == *listing)) {
        fault = fmt::format("the stored terms of '{}' are not the store's", listing->StoreIdentifier);
        return false;
    }
    return true;
}

// With twelve hours as the limit, an end of 20:00 seen at 05:00 is 15 hours away and becomes
// 17:00; an end within the limit is left alone.
void FlashSaleManager::ClampExpiration(FlashSaleItem& offer) const {
    const auto now = Now();
    if (offer.ExpirationDate - now > OfferLength) {
        offer.ExpirationDate = now + OfferLength;
    }
}

void FlashSaleManager::Start() {
    // Registered before the early return below, so the panel finds a manager even when it is
    // switched off.
    GlobalRefs::FlashSalesManager = this;
    PlayerData* record = Record();
    if (record == nullptr) {
        GetEngine().GetLog().Write("FlashSaleManager: no player record; no flash sale this run.");
        _noShow = true;
    } else if (record->SessionCount < FirstSession) {
        record->CurrentFlashSale.reset();
        _noShow = true;
    }
    if (_noShow) {
        // Update returns early while switched off and would not touch the button, so it is hidden
        // here once.
        if (FlashSaleButton != nullptr) {
            FlashSaleButton->SetActive(false);
        }
        return;
    }
    std::string fault;
    if (!StoredOfferIsSound(fault)) {
        const int count = Store() != nullptr ? static_cast<int>(Store()->Promotions().size()) : 0;
        // The remainder needs a count above zero; with no promotions the index stays as it is.
        if (count > 0) {
            record->CurrentPromotionIndex = ((record->CurrentPromotionIndex % count) + count) % count;
        }
        GetEngine().GetLog().Write(fmt::format("FlashSaleManager: {}; the next offer replaces it.", fault));
        record->CurrentFlashSale.reset();
    }
    if (record->CurrentFlashSale) {
        // No panel has been opened by this run yet; a flag left true in the record would keep the
        // button hidden.
        record->CurrentFlashSale->ActiveOnScreen = false;
        record->CurrentFlashSale->Picture = std::string(PictureFor(record->CurrentFlashSale->Listing->BonusType));
        ClampExpiration(*record->CurrentFlashSale);
    }
    if (!record->CurrentFlashSale || record->CurrentFlashSale->ExpirationDate < Now()) {
        record->CurrentFlashSale = GetNextSale();
    }
}

void FlashSaleManager::Update() {
    FlashSaleItem* offer = Current();
    if (offer == nullptr) {
        return;
    }
    ClampExpiration(*offer);
    // An offer ending exactly now still stands. The new one is written over the old one in the
    // record, which also replaces its flags.
    if (offer->ExpirationDate < Now()) {
        *offer = GetNextSale();
    }
    if (FlashSaleButton != nullptr) {
        // The button gives way while the panel is open, and stays away once the offer was bought
        // or dismissed.
        const bool shown = offer->Listing && !offer->ShouldHide && !offer->ActiveOnScreen;
        if (FlashSaleButton->ActiveSelf() != shown) {
            FlashSaleButton->SetActive(shown);
        }
    }
}

void FlashSaleManager::OnDestroy() {
    // Another manager may have registered itself since; its entry must survive this one's end.
    if (GlobalRefs::FlashSalesManager == this) {
        GlobalRefs::FlashSalesManager = nullptr;
    }
}

}  // namespace fe
