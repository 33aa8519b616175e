#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/BoardScore.h"
#include "progression/BaseLeaderboardManager.h"

namespace fe::platform {
class IGameServicesClient;
}  // namespace fe::platform

namespace fe {

// The leaderboards on the game's web service, through the game-services client: the level
// and the play time go out at every pause, and a load answers with the top three or the
// player's neighbourhood of one page of scores.
class OnlineLeaderboardManager final : public BaseLeaderboardManager {
public:
    static constexpr const char* NoScoresReason = "Returned score len is 0. Maybe not authenticated";

    OnlineLeaderboardManager(std::shared_ptr<IGameService> gameService,
                             std::shared_ptr<platform::IGameServicesClient> client, engine::LogWriter& log);

    void SubmitLevel() override;
    void SubmitTimeSpent(engine::TimeSpan timeSpent) override;
    void GetTop3(const std::string& leaderboardId) override;
    void Get5AroundPlayer(const std::string& leaderboardId) override;

    // The answers, apart from the client: a page in rank order turned into the entries shown.
    static LeaderboardScoreEventArgs Top3Of(const std::vector<platform::BoardScore>& scores,
                                            const IValueConverter& converter);
    static LeaderboardScoreEventArgs AroundOf(const std::vector<platform::BoardScore>& scores,
                                              const std::string& localUserId, const IValueConverter& converter);

private:
    void Load(const std::string& leaderboardId, bool top3);

    std::shared_ptr<platform::IGameServicesClient> _client;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace fe
