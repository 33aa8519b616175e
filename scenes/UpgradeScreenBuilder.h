#pragma once

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "scenes/MainScreenBuilder.h"

namespace fe {

class UpgradeScreen;

// Builds the upgrade screen: a closed panel "Panels/Upgrades" over the main screen with a
// cash and an investor tab, each a virtualised list of upgrade entries, and the quick-buy
// offer and control. The UpgradeScreen itself sits on the always-active "Systems" object, so
// its lists are made on the game's first frame (no warm-up of the panel is needed) and the
// upgrade alert and the shared cash list work while the panel is closed.
class UpgradeScreenBuilder {
public:
    UpgradeScreenBuilder() = delete;

    static constexpr float EntryHeight = 220.0f;

    // Creates the panel under "Panels" (inactive) and returns it.
    static engine::GameObject& Build(engine::Scene& scene, const MainScreenBuilder::Systems& systems);
    // The upgrade screen of a scene, or null.
    static UpgradeScreen* ScreenOf(engine::Scene& scene);
};

}  // namespace fe
