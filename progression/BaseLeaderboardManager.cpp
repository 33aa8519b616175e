/*
 * Picks the converter for a board by comparing its identifier with the two known ones.
 */
#include "progression/BaseLeaderboardManager.h"

#include "progression/LeaderboardConstants.h"

namespace fe {

BaseLeaderboardManager::BaseLeaderboardManager(std::shared_ptr<IGameService> gameService, engine::LogWriter& log)
    : _gameService(std::move(gameService)), _log(log) {}

// The pointer refers to a member of this manager, so it must not outlive it.
const IValueConverter* BaseLeaderboardManager::GetConverter(const std::string& leaderboardId) const {
    if (leaderboardId == LeaderboardConstants::leaderboard_level) {
        return &_identityConverter;
    }
    if (leaderboardId == LeaderboardConstants::leaderboard_time_played) {
        return &_timeConverter;
    }
    return nullptr;
}

}  // namespace fe
