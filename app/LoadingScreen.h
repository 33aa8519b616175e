#pragma once

#include <memory>

#include "app/IGameService.h"
#include "engine/Component.h"
#include "progression/ILeaderboardManager.h"

namespace fe {
namespace engine {
class Image;
}

// The loading scene's component: registers the game clock and the leaderboard manager,
// waits a moment of real time, then loads the game scene while its bar shows the progress.
class LoadingScreen : public engine::Component {
public:
    // The game scene's build index.
    static constexpr int GameSceneIndex = 1;
    // The bar is updated on at most this many frames plus one; a slower load goes on without it.
    static constexpr int MaxProgressFrames = 10000;
    static constexpr double StartDelaySeconds = 0.4;

    void Start() override;

    // Set in the scene: the image whose fill amount shows the load progress.
    engine::Image* ProgressImage = nullptr;

private:
    engine::Routine NavToGame();

    std::shared_ptr<IGameService> _gameService;
    std::shared_ptr<ILeaderboardManager> _leaderboardManager;
};

}  // namespace fe
