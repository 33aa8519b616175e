/*
 * Fills the flash-sale panel from the offer in the player record and turns the player's taps into
 * a purchase, a close or a dismissal. Show copies the offer's texts, identifier and end into the
 * panel; Update compares that copy with the record each frame, refills it when they differ and
 * runs the countdown. The panel and FlashSaleManager work together through two flags on the offer:
 * ActiveOnScreen while the panel is open, and ShouldHide once the offer is done with.
 */
#include "monetization/FlashSaleScreen.h"

#include <fmt/format.h>

#include "app/GlobalRefs.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/LogWriter.h"
#include "monetization/FlashSaleManager.h"
#include "monetization/IAPManager.h"
#include "progression/Analytics.h"

namespace fe {

namespace {

// A label that is not set is skipped, and an unchanged text is not set again.
void SetText(engine::Label* label, const std::string& text) {
    if (label != nullptr && label->Text() != text) {
        label->SetText(text);
    }
}

}  // namespace

// The store's localized price wins over the listing's own, which is shown with a dollar sign. A
// speed bonus of 2 reads "x2 Speed Upgrade", a lootbox bonus of 3 reads "3 Rewards".
FlashSaleScreen::Texts FlashSaleScreen::TextsFor(const StoreListing& listing, const std::string& storePrice) {
    Texts t;
    t.coins = fmt::format("{} COINS", listing.Coins);
    // fmt writes the shortest text that reads back to the same number, the same in every locale.
    t.price = storePrice.empty() ? fmt::format("{}$", listing.Price) : storePrice;
    t.save = fmt::format("Save {}%", listing.AmountSaved);
    switch (listing.BonusType) {
        case RewardType::SpeedUpgrade:
            t.reward = fmt::format("x{} Speed Upgrade", listing.BonusValue);
            break;
        case RewardType::ProfitUpgrade:
            t.reward = fmt::format("x{} Profit Upgrade", listing.BonusValue);
            break;
        case RewardType::Lootbox:
            t.reward = fmt::format("{} Rewards", listing.BonusValue);
            break;
        default:
            break;
    }
    t.description = fmt::format("{} and get {} coins and {} for {}", t.save, listing.Coins, t.reward, t.price);
    return t;
}

// 5025 seconds give "01:23:45". Hours wrap at 24, which an offer of at most twelve hours does not
// reach; Update passes no negative count.
std::string FlashSaleScreen::Countdown(std::int64_t seconds) {
    const std::int64_t hours = (seconds / 3600) % 24;
    return fmt::format("{:02}:{:02}:{:02}", hours, (seconds / 60) % 60, seconds % 60);
}

fe::FlashSaleManager* FlashSaleScreen::Manager() const {
    return FlashSaleManager != nullptr ? FlashSaleManager : GlobalRefs::FlashSalesManager;
}

fe::IAPManager* FlashSaleScreen::Store() const { return IAPManager != nullptr ? IAPManager : GlobalRefs::IAP; }

// An offer without a listing counts as none, so callers may read Listing without a check of their
// own.
FlashSaleItem* FlashSaleScreen::Offer() const {
    auto* manager = Manager();
    FlashSaleItem* offer = manager != nullptr ? manager->Current() : nullptr;
    return offer != nullptr && offer->Listing ? offer : nullptr;
}

// The end is compared too, because the same promotion can return in a later rotation and the
// manager can move an end forward in time to now plus twelve hours at most.
bool FlashSaleScreen::ShowsCurrentOffer() const {
    const FlashSaleItem* offer = Offer();
    return _filled && offer != nullptr && offer->Listing->StoreIdentifier == _shownId &&
           offer->ExpirationDate == _shownEnd;
}

// The offer must have a listing; callers get theirs from Offer.
void FlashSaleScreen::Fill(const FlashSaleItem& offer) {
    const auto& listing = *offer.Listing;
    // Stays empty when there is no store or it does not know the product, and TextsFor then uses
    // the listing's price.
    std::string storePrice;
    if (auto* store = Store()) {
        if (const auto product = store->GetProduct(listing.StoreIdentifier)) {
            storePrice = product->LocalizedPriceString;
        }
    }
    const auto texts = TextsFor(listing, storePrice);
    SetText(CoinText, texts.coins);
    SetText(PriceText, texts.price);
    SetText(SaveText, texts.save);
    SetText(RewardText, texts.reward);
    SetText(DescriptionText, texts.description);
    if (RewardImage != nullptr) {
        RewardImage->SetPicture(offer.Picture);
        RewardImage->GetGameObject().SetActive(!offer.Picture.empty());
    }
    _shownId = listing.StoreIdentifier;
    _shownEnd = offer.ExpirationDate;
    _filled = true;
    // No real countdown value is -1, so the next Update writes the time at once.
    _shownSecond = -1;
}

void FlashSaleScreen::Show() {
    FlashSaleItem* offer = Offer();
    if (offer == nullptr) {
        return;
    }
    // Must come before the event below, which is named after the identifier stored by Fill.
    Fill(*offer);
    GetGameObject().SetActive(true);
    offer->ActiveOnScreen = true;
    Event("OPEN");
}

void FlashSaleScreen::Update() {
    auto* manager = Manager();
    if (manager == nullptr) {
        return;
    }
    auto left = _shownEnd - manager->Now();
    if (left.count() < 0 || !ShowsCurrentOffer()) {
        // The offer on screen has ended: the panel takes the current one, texts and all, so
        // that Buy never sells what the player does not see.
        FlashSaleItem* offer = Offer();
        if (offer != nullptr && !ShowsCurrentOffer()) {
            Fill(*offer);
            offer->ActiveOnScreen = true;
        }
        // Fill may have changed the end, so the time left is worked out again before deciding
        // whether to close.
        left = _shownEnd - manager->Now();
        if (offer == nullptr || left.count() < 0) {
            GetEngine().GetLog().Write(ExpiredLog);
            Hide();
            return;
        }
    }
    // The time left is in ticks; whole seconds are compared so that the label changes once a
    // second, not every frame.
    const std::int64_t second = left.count() / engine::DateTime::TicksPerSecond;
    if (second != _shownSecond) {
        _shownSecond = second;
        SetText(ExpirationText, Countdown(second));
    }
    // Offer cannot be null here: either the shown offer matched the record or the branch above
    // found one. Buy and NotInterested only set the flag, and this is where the panel closes for
    // them.
    if (Offer()->ShouldHide) {
        Hide();
    }
}

void FlashSaleScreen::Hide() {
    // Clearing the flag lets the manager show its button again, unless the offer is to stay
    // hidden.
    if (FlashSaleItem* offer = Offer()) {
        offer->ActiveOnScreen = false;
    }
    GetGameObject().SetActive(false);
}

// The name carries the offer on the panel, not the record's, as in
// "FLASH_SALE_vantor_promo_60_3lb_OPEN".
void FlashSaleScreen::Event(const char* action) const {
    Analytics::CustomEvent(fmt::format("FLASH_SALE_{}_{}", _shownId, action));
}

void FlashSaleScreen::Buy() {
    FlashSaleItem* offer = Offer();
    // One purchase per offer: a second tap before the panel hides buys nothing, and the
    // panel never sells an offer other than the one it shows.
    if (offer == nullptr || offer->ShouldHide || !ShowsCurrentOffer()) {
        return;
    }
    if (auto* store = Store()) {
        // This only starts the purchase; the goods are granted later, when the store calls
        // IAPManager::ProcessPurchase.
        store->BuyProduct(_shownId);
    } else {
        GetEngine().GetLog().Write("FlashSaleScreen: no store; the offer cannot be bought.");
    }
    Event("BUY");
    offer->ShouldHide = true;
}

// ShouldHide is left alone, so a closed offer can be opened again from the button until it ends.
void FlashSaleScreen::Close() {
    Event("CLOSE");
    GetGameObject().SetActive(false);
    if (FlashSaleItem* offer = Offer()) {
        offer->ActiveOnScreen = false;
    }
}

// Unlike Close, this puts the offer away until the manager replaces it. A tap is ignored when the
// record already holds a different offer, which the player has not seen.
void FlashSaleScreen::NotInterested() {
    FlashSaleItem* offer = Offer();
    if (offer == nullptr || !ShowsCurrentOffer()) {
        return;
    }
    Event("NOTINTERESTED");
    offer->ShouldHide = true;
}

}  // namespace fe
