#include "progression/AgnosticLeaderboardManager.h"

#include <chrono>

#include "app/TransientData.h"
#include "progression/Stats.h"
#include "progression/StatsCollector.h"

namespace fe {

AgnosticLeaderboardManager::AgnosticLeaderboardManager(std::shared_ptr<IGameService> gameService)
    : _gameService(std::move(gameService)) {}

void AgnosticLeaderboardManager::SubmitTimeSpent(engine::TimeSpan /*timeSpent*/) {
    if (!_gameService) {
        return;
    }
    // Measured here, as the caller's span is the same time taken a moment earlier.
    const engine::DateTime now = _gameService->GetServerDateTime();
    const engine::DateTime since = TransientData::AppStarted;
    TransientData::AppStarted = now;
    // A clock moved back, or a start never stamped, adds no play time rather than taking some away.
    if (since.IsDefault() || now < since) {
        return;
    }
    const double ms = std::chrono::duration<double, std::milli>(now - since).count();
    StatsCollector::Instance().Add(Stats::TIME_PLAYED, ms);
}

}  // namespace fe
