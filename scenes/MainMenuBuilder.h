#pragma once

#include "engine/GameObject.h"
#include "scenes/MainScreenBuilder.h"

namespace fe {

// Builds the main menu "Panels/MainMenu": a column of the game's other doors.
class MainMenuBuilder {
public:
    MainMenuBuilder() = delete;

    // Creates the panel under `panels` (inactive) and returns it.
    static engine::GameObject& Build(engine::GameObject& panels, const MainScreenBuilder::Systems& systems);
};

}  // namespace fe
