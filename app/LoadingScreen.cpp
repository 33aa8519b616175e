/*
 * Sets up the services the game scene depends on, then replaces the loading scene with it. Start
 * registers the clock and a leaderboard manager before it starts NavToGame, because
 * GameInitializer resolves both as the game scene wakes. The routine then waits, starts the load
 * and feeds its progress to the bar one frame at a time.
 */
#include "app/LoadingScreen.h"

#include "app/MockGameService.h"
#include "app/ServiceLocator.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/LogWriter.h"
#include "engine/Routine.h"
#include "platform/IDeviceClock.h"
#include "platform/IGameServicesClient.h"
#include "platform/IHttpClient.h"
#include "progression/AgnosticLeaderboardManager.h"
#include "progression/OnlineLeaderboardManager.h"

namespace fe {

void LoadingScreen::Start() {
    auto& locator = ServiceLocator::Instance();
    // The service holds only a reference to the device clock, so the clock has to outlive it.
    _gameService = std::make_shared<MockGameService>(*locator.Resolve<platform::IDeviceClock>());
    locator.Register<IGameService>(ServiceLocator::NoFactory(), _gameService);
    // Real boards only when the game has a web service to keep them; else nothing leaves the device.
    if (locator.IsRegistered<platform::IHttpClient>() && locator.IsRegistered<platform::IGameServicesClient>()) {
        _leaderboardManager = std::make_shared<OnlineLeaderboardManager>(
            _gameService, locator.Resolve<platform::IGameServicesClient>(), GetEngine().GetLog());
    } else {
        _leaderboardManager = std::make_shared<AgnosticLeaderboardManager>(_gameService);
    }
    locator.Register<ILeaderboardManager>(ServiceLocator::NoFactory(), _leaderboardManager);
    StartRoutine(NavToGame());
}

engine::Routine LoadingScreen::NavToGame() {
    // Real time is used so that a changed or stopped game time scale does not stretch the wait.
    co_await engine::WaitForSecondsRealtime{StartDelaySeconds};
    auto op = GetEngine().Scenes().LoadSceneAsync(GameSceneIndex, engine::LoadSceneMode::Single);
    op->SetAllowSceneActivation(true);
    int frames = 0;
    for (;;) {
        // Completion is tested before the bar is touched, so a load that is already done skips the
        // update.
        if (op->IsDone()) {
            co_await engine::NextFrame{};
            co_return;
        }
        // The bar is optional; without an image the load is still followed frame by frame.
        if (ProgressImage) {
            ProgressImage->SetFillAmount(op->Progress());
        }
        co_await engine::NextFrame{};
        if (frames > MaxProgressFrames) {
            co_await engine::NextFrame{};
            co_return;
        }
        ++frames;
    }
}

}  // namespace fe
