#pragma once

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "scenes/MainScreenBuilder.h"

namespace fe {

class TutorialManager;

// Builds the guide's overlays over the main screen and its panels, each note's text and the
// control its arrow points at from one table, and the manager that runs them. Build it last:
// the arrows are placed beside controls that must exist, and every panel built before it
// under the panels root counts as one that covers the main screen.
class TutorialBuilder {
public:
    TutorialBuilder() = delete;

    static TutorialManager& Build(engine::Scene& scene, const MainScreenBuilder::Systems& systems);
};

}  // namespace fe
