/*
 * Lists the purchase manager's non-promotional listings as a column of packs in a modal panel.
 * Each pack shows its contents and an optional bonus, and its buy button passes the listing's id
 * to the manager. The listings are read once, during the build.
 */
#include "scenes/CoinStoreScreenBuilder.h"

#include <string>

#include "app/GameUI.h"
#include "monetization/IAPManager.h"
#include "monetization/ItemView.h"
#include "scenes/Palette.h"
#include "scenes/UiBuilder.h"

namespace fe {

using engine::GameObject;
using engine::HorizontalAlign;
using engine::RectTransform;

GameObject& CoinStoreScreenBuilder::Build(GameObject& panels, const MainScreenBuilder::Systems& systems) {
    GameObject* card = nullptr;
    auto& panel = UiBuilder::ModalPanel(panels, "CoinStore", 1800, "Coin store", &card, true);
    auto* ui = systems.ui;
    // The handlers copy the interface pointer instead of referring to systems, which may be gone
    // by the time of a tap.
    panel.Keep(UiBuilder::CloseButton(*card).OnClick().Connect([ui] { ui->CloseIAP(); }));
    UiBuilder::CloseOnBack(panel, [ui] { ui->CloseIAP(); });
    int row = 0;
    auto* iap = systems.iap;
    for (const auto& [id, listing] : iap->Listings()) {
        // Skipped before the row counter moves, so promotions leave no gap: packs sit at 150, 330,
        // 510 and so on, each 160 high with 20 between.
        if (listing.IsPromotion) {
            continue;
        }
        auto& pack = UiBuilder::Panel(*card, "Pack" + std::to_string(id),
                                      RectTransform::TopLeft(40, 150 + row * 180.0f, 880, 160), Palette::Card, 30)
                         .GetGameObject();
        auto& icon = UiBuilder::Panel(pack, "Icon", RectTransform::TopLeft(20, 20, 120, 120), engine::Color::White());
        icon.SetPicture("ui_coin");
        // A listing without coins is presented as the extra try.
        const std::string what = listing.Coins > 0 ? std::to_string(listing.Coins) + " coins" : "One more game try";
        UiBuilder::Text(pack, "Coins", RectTransform::TopLeft(160, 20, 420, 70), what, 44, Palette::Night,
                        HorizontalAlign::Left);
        // Stays empty for other bonus types, which leaves the label blank.
        std::string bonus;
        if (listing.HasBonus && listing.BonusType == RewardType::SpeedUpgrade) {
            bonus = "and x" + std::to_string(listing.BonusValue) + " speed for this run";
        }
        UiBuilder::Text(pack, "Bonus", RectTransform::TopLeft(160, 90, 420, 50), bonus, 28, Palette::Road,
                        HorizontalAlign::Left);
        auto& buy = UiBuilder::Button(pack, "BuyButton", RectTransform::TopLeft(600, 30, 260, 100), Palette::Sun, "", 0,
                                      Palette::Night);
        // The price is what the store states for the product, filled in once the store answers.
        auto& itemView = buy.GetGameObject().AddComponent<ItemView>();
        itemView.productId = listing.StoreIdentifier;
        itemView.price = &UiBuilder::Text(buy.GetGameObject(), "Label", RectTransform::Stretch(), "", 40,
                                          Palette::Night);
        // A plain copy, because lambdas could not capture structured bindings before C++20; it
        // also gives each button its own id.
        const int listingId = id;
        panel.Keep(buy.OnClick().Connect([iap, listingId] { iap->Purchase(listingId); }));
        ++row;
    }
    return panel;
}

}  // namespace fe
