#pragma once

#include "engine/GameObject.h"
#include "scenes/MainScreenBuilder.h"

namespace fe {

// Builds the popup "Panels/PurchaseLoading" that covers the game while the store answers a purchase.
class PurchaseLoadingBuilder {
public:
    PurchaseLoadingBuilder() = delete;

    // Creates the panel under `panels` (inactive) and returns it.
    static engine::GameObject& Build(engine::GameObject& panels, const MainScreenBuilder::Systems& systems);
};

}  // namespace fe
