#pragma once

#include "engine/GameObject.h"
#include "scenes/MainScreenBuilder.h"

namespace fe {

// Builds the welcome-back panel "Panels/WelcomeBack": what the managers earned while the game was away, with the offer
// to double it.
class WelcomeBackScreenBuilder {
public:
    WelcomeBackScreenBuilder() = delete;

    // Creates the panel under `panels` (inactive) and returns it.
    static engine::GameObject& Build(engine::GameObject& panels, const MainScreenBuilder::Systems& systems);
};

}  // namespace fe
