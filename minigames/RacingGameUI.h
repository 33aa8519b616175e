#pragma once

#include "engine/Component.h"

namespace fe {
namespace engine {
class ToggleGroup;
}  // namespace engine

class RacingGameController;

// The racing game's start panel: the car choice, start and quit.
class RacingGameUI : public engine::Component {
public:
    void OnDestroy() override;

    // Starts the race for the car whose toggle is on; with none on it does nothing.
    void StartGame();
    // Closes the racing game by unloading its scene.
    void Quit();

    RacingGameController* Controller = nullptr;
    engine::ToggleGroup* ToggleGroup = nullptr;
    // The build index of the racing game's scene.
    int SceneIndex = 3;
};

}  // namespace fe
