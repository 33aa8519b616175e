#pragma once

#include "engine/Scene.h"
#include "engine/SceneBuild.h"

namespace fe {

// Builds the racing game's scene, played on top of the game scene: four cars on a track up
// to the finish line, the car choice, the countdown and the result panels. A race that is not
// sound (cars, toggles, line, tuning) stops the build with its fault.
class RacingGameBuilder {
public:
    RacingGameBuilder() = delete;

    static engine::SceneBuild Build(engine::Scene& scene);
};

}  // namespace fe
