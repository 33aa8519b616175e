#pragma once

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "scenes/MainScreenBuilder.h"

namespace fe {

class FlashSaleScreen;

// Builds the flash sale: its manager on the services object, the main screen's button and
// the offer panel under the panels root.
class FlashSaleScreenBuilder {
public:
    FlashSaleScreenBuilder() = delete;

    static engine::GameObject& Build(engine::Scene& scene, engine::GameObject& main,
                                     const MainScreenBuilder::Systems& systems);
    static FlashSaleScreen* ScreenOf(engine::Scene& scene);
};

}  // namespace fe
