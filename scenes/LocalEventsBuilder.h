#pragma once

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "scenes/MainScreenBuilder.h"

namespace fe {

class LocalEventManager;

// Builds the random events: the object named "LocalEventManager" with one event per catalog
// entry below it, and each event's panel under the panels root.
class LocalEventsBuilder {
public:
    LocalEventsBuilder() = delete;

    static LocalEventManager& Build(engine::Scene& scene, const MainScreenBuilder::Systems& systems);
    // The panel object of an event, by its catalog name ("HackEvent" -> "HackEventPanel").
    static constexpr const char* PanelSuffix = "Panel";
};

}  // namespace fe
