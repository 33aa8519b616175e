#pragma once

#include "engine/Scene.h"
#include "engine/SceneBuild.h"

namespace fe {

// Builds the slot machine's scene, played on top of the game scene: three reels with their
// spins, the lever, the winner highlight, the win panel with its prize and the lose panel,
// and the odds list. A machine or prize table that is not sound stops the build with its fault.
class SlotMachineBuilder {
public:
    SlotMachineBuilder() = delete;

    static engine::SceneBuild Build(engine::Scene& scene);
};

}  // namespace fe
