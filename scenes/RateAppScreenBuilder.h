#pragma once

#include "engine/GameObject.h"
#include "scenes/MainScreenBuilder.h"

namespace fe {

// Builds the rating prompt "Panels/RateApp", shown at a few start counts.
class RateAppScreenBuilder {
public:
    RateAppScreenBuilder() = delete;

    // Creates the panel under `panels` (inactive) and returns it.
    static engine::GameObject& Build(engine::GameObject& panels, const MainScreenBuilder::Systems& systems);
};

}  // namespace fe
