#pragma once

#include "engine/GameObject.h"
#include "scenes/MainScreenBuilder.h"

namespace fe {

// Builds the hint "Panels/PressBackToExit" that a second back press ends the game.
class PressBackToExitBuilder {
public:
    PressBackToExitBuilder() = delete;

    // Creates the panel under `panels` (inactive) and returns it.
    static engine::GameObject& Build(engine::GameObject& panels, const MainScreenBuilder::Systems& systems);
};

}  // namespace fe
