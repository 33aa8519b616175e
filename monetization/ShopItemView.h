#pragma once

#include <string>

#include "engine/Component.h"

namespace fe {
namespace engine {
class Button;
class ISettings;
class Image;
class Label;
}  // namespace engine

class AdManager;
class BalanceManager;
class IAPManager;
class ShopItem;

// Shows and sells the coin-shop booster on its object. A purchase checks everything itself
// (the coins, the one-time flag, what the booster would add), so a second click in the same
// frame or a click on a button drawn stale buys nothing; a bought one-time item goes for good.
// Every purchase ends in one save that holds the coins taken, the flag and what was bought.
class ShopItemView : public engine::Component {
public:
    static constexpr const char* PURCHASED_KEY_PREFIX = "purchased_shop_item_";

    void Start() override;
    void Update() override;

    // The buy button's action.
    void Buy();
    // True while Buy() would sell the booster.
    bool CanBuy() const;
    // Why Buy() would refuse now; empty when it would sell.
    std::string RefusalReason() const;
    // The cash a future-balance booster pays now: the managed businesses' earnings over its
    // days, boosted only while the video window is open.
    double FutureBalanceAmount() const;
    // The item beside the view; found at start, or at first need for a view not shown yet.
    const ShopItem* Item() const;

    static std::string PurchasedKey(int itemId);
    // Whether the one-time item with this id has been bought, from the stored settings.
    static bool IsBought(const engine::ISettings& settings, int itemId);

    // Set in the scene.
    fe::IAPManager* IAPManager = nullptr;
    fe::BalanceManager* BalanceManager = nullptr;
    fe::AdManager* AdManager = nullptr;
    engine::Label* NameView = nullptr;
    engine::Label* DescriptionView = nullptr;
    engine::Label* PriceView = nullptr;
    engine::Image* Icon = nullptr;
    engine::Button* BuyButton = nullptr;

private:
    void Apply();
    void Log(const std::string& line) const;

    mutable ShopItem* _item = nullptr;
};

}  // namespace fe
