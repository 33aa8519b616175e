#pragma once

#include "engine/GameObject.h"
#include "scenes/MainScreenBuilder.h"

namespace fe {

// Builds the end-of-game screen "Panels/Endgame", shown once the balance has outgrown every number.
class EndgameScreenBuilder {
public:
    EndgameScreenBuilder() = delete;

    // Creates the panel under `panels` (inactive) and returns it.
    static engine::GameObject& Build(engine::GameObject& panels, const MainScreenBuilder::Systems& systems);
};

}  // namespace fe
