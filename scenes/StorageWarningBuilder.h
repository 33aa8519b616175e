#pragma once

#include "engine/GameObject.h"
#include "scenes/MainScreenBuilder.h"

namespace fe {

// Builds what the player sees while the game's folder cannot be written: the strip
// "Panels/ProgressNotSaved" and the popup "Panels/CannotSave" that answers a purchase.
class StorageWarningBuilder {
public:
    StorageWarningBuilder() = delete;

    // Creates both under `panels` (inactive) and hands the popup to the coin store.
    static void Build(engine::GameObject& panels, const MainScreenBuilder::Systems& systems);
};

}  // namespace fe
