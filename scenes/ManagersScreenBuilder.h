#pragma once

#include "engine/GameObject.h"
#include "scenes/MainScreenBuilder.h"

namespace fe {

// Builds the managers screen "Panels/Managers": one entry per business, hired for cash.
class ManagersScreenBuilder {
public:
    ManagersScreenBuilder() = delete;

    // Creates the panel under `panels` (inactive) and returns it.
    static engine::GameObject& Build(engine::GameObject& panels, const MainScreenBuilder::Systems& systems);
};

}  // namespace fe
