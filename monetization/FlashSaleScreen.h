#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "monetization/FlashSaleItem.h"

namespace fe {
namespace engine {
class GameObject;
class Image;
class Label;
}  // namespace engine

class FlashSaleManager;
class IAPManager;

// The flash-sale panel: shows the current offer with its countdown and sells, closes or
// dismisses it. It always shows the offer it would sell: when the offer on screen ends,
// the next one is filled in before anything can be bought.
class FlashSaleScreen : public engine::Component {
public:
    static constexpr const char* ExpiredLog = "Current offer expiration";

    engine::Label* ExpirationText = nullptr;
    engine::Label* CoinText = nullptr;
    engine::Label* PriceText = nullptr;
    engine::Label* SaveText = nullptr;
    engine::Label* RewardText = nullptr;
    engine::Label* DescriptionText = nullptr;
    engine::Image* RewardImage = nullptr;
    engine::GameObject* Button = nullptr;
    // Set in the scene; without them the ones of GlobalRefs are used.
    fe::FlashSaleManager* FlashSaleManager = nullptr;
    fe::IAPManager* IAPManager = nullptr;

    void Update() override;

    void Show();
    void Buy();
    void Close();
    void NotInterested();

    // The texts of an offer's panel, with the store's price text when it has one.
    struct Texts {
        std::string coins;
        std::string price;
        std::string save;
        std::string reward;
        std::string description;
    };
    static Texts TextsFor(const StoreListing& listing, const std::string& storePrice);
    // A whole number of seconds as the countdown shows it ("hh:mm:ss").
    static std::string Countdown(std::int64_t seconds);

private:
    fe::FlashSaleManager* Manager() const;
    fe::IAPManager* Store() const;
    FlashSaleItem* Offer() const;
    // True while the record's offer is the one filled in on the panel.
    bool ShowsCurrentOffer() const;
    void Fill(const FlashSaleItem& offer);
    void Hide();
    void Event(const char* action) const;

    // What the panel shows: the identifier and the end of the offer filled in.
    std::string _shownId;
    engine::DateTime _shownEnd;
    bool _filled = false;
    std::int64_t _shownSecond = -1;
};

}  // namespace fe
