#pragma once

namespace fe {

// Build indices of the game's scenes.
enum SceneIndex : int {
    LoadingSceneIndex = 0,
    GameSceneIndex = 1,
    SlotMachineSceneIndex = 2,
    RacingGameSceneIndex = 3
};

}  // namespace fe
