#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "scenes/MainScreenBuilder.h"

namespace fe {

class SimpleGeneratorView;

// Builds the coin shop "Panels/Shop" (the boosters, a link to the coin store), the
// enhancement window "Panels/Enhance", the not-enough-coins popup's price and shop link,
// and the price tags that tell at a glance whether the coins cover a coin purchase.
class ShopScreenBuilder {
public:
    ShopScreenBuilder() = delete;

    static constexpr float RowHeight = 200.0f;
    static constexpr float RowSpacing = 20.0f;

    // Builds the shop and the enhancement window and wires every coin purchase of the scene
    // to them: the businesses' research and enhancement, the quick-buy research and the
    // investors' coin claim. Rows of the shop table that fail its checks are logged and left out.
    static engine::GameObject& Build(engine::Scene& scene, const MainScreenBuilder::Systems& systems,
                                     const std::vector<SimpleGeneratorView*>& rows);
    // A price tag inside a coin purchase's button: the price with a coin, faded while the
    // coins do not cover it. It takes no taps; they reach the button under it.
    static engine::GameObject& CoinPriceTag(engine::GameObject& button, const engine::RectTransform& rect, int price,
                                            IAPManager* iap);

private:
    static engine::GameObject& BuildShop(engine::GameObject& panels, const MainScreenBuilder::Systems& systems);
    static engine::GameObject& BuildEnhanceWindow(engine::GameObject& panels,
                                                  const MainScreenBuilder::Systems& systems);
    static void WireNotEnoughCoins(engine::GameObject& popup, GameUI* ui);
};

}  // namespace fe
