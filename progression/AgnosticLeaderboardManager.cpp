#include "progression/AgnosticLeaderboardManager.h"

#include "progression/PlayTimeCount.h"

namespace fe {

AgnosticLeaderboardManager::AgnosticLeaderboardManager(std::shared_ptr<IGameService> gameService)
    : _gameService(std::move(gameService)) {}

void AgnosticLeaderboardManager::SubmitTimeSpent(engine::TimeSpan /*timeSpent*/) {
    if (!_gameService) {
        return;
    }
    // Measured here, as the caller's span is the same time taken a moment earlier.
    PlayTimeCount::CountUntilNow(*_gameService);
}

}  // namespace fe
