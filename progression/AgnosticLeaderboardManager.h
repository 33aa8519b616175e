#pragma once

#include <memory>

#include "app/IGameService.h"
#include "progression/ILeaderboardManager.h"

namespace fe {

// The leaderboard manager for builds without online boards: no score leaves the device and no
// response is ever raised, but the play time is still counted into the time-played statistic,
// so no minute played is lost before the boards exist.
class AgnosticLeaderboardManager final : public ILeaderboardManager {
public:
    // The game clock measures the play time; without one nothing is counted.
    explicit AgnosticLeaderboardManager(std::shared_ptr<IGameService> gameService);

    void SubmitLevel() override {}
    // Adds the play time since the last count to "timePlayed" and moves the count's start to now.
    void SubmitTimeSpent(engine::TimeSpan timeSpent) override;
    void GetTop3(const std::string& /*leaderboardId*/) override {}
    void Get5AroundPlayer(const std::string& /*leaderboardId*/) override {}

private:
    std::shared_ptr<IGameService> _gameService;
};

}  // namespace fe
