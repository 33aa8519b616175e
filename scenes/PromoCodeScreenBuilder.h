#pragma once

#include "engine/GameObject.h"
#include "scenes/MainScreenBuilder.h"

namespace fe {

// Builds the promo code screen "Panels/PromoCode" (a field and a redeem button) and its result
// popup "Panels/PromoCodeResult"; the menu's "Promo code" entry opens it.
class PromoCodeScreenBuilder {
public:
    PromoCodeScreenBuilder() = delete;

    static engine::GameObject& Build(engine::Scene& scene, const MainScreenBuilder::Systems& systems);
};

}  // namespace fe
