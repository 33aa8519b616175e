#pragma once

#include "engine/Scene.h"
#include "engine/SceneBuild.h"
#include "engine/SceneManager.h"

namespace fe {

// Builds the game's scenes from code and registers them by build index.
class GameScenes {
public:
    GameScenes() = delete;

    static void RegisterAll(engine::SceneManager& scenes);

    static engine::SceneBuild BuildLoadingScene(engine::Scene& scene);
    static engine::SceneBuild BuildGameScene(engine::Scene& scene);
};

}  // namespace fe
