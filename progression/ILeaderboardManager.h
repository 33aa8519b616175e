#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "progression/LeaderboardScoreEventArgs.h"

namespace fe {

// The game's one door to the leaderboards: scores go out at every pause and on request,
// and the screens ask for the top three and the player's neighbourhood.
class ILeaderboardManager {
public:
    using ResponseHandler = std::function<void(const void* sender, const LeaderboardScoreEventArgs&)>;

    virtual ~ILeaderboardManager() = default;

    virtual void SubmitLevel() = 0;
    virtual void SubmitTimeSpent(engine::TimeSpan timeSpent) = 0;
    virtual void GetTop3(const std::string& leaderboardId) = 0;
    virtual void Get5AroundPlayer(const std::string& leaderboardId) = 0;

    // The two response events; listeners stay for the life of the manager.
    void AddTop3ResponseListener(ResponseHandler handler) { Top3Response.push_back(std::move(handler)); }
    void AddGet5ResponseListener(ResponseHandler handler) { Get5Response.push_back(std::move(handler)); }

protected:
    void RaiseTop3(const LeaderboardScoreEventArgs& args) const {
        for (const auto& h : Top3Response) {
            h(this, args);
        }
    }
    void RaiseGet5(const LeaderboardScoreEventArgs& args) const {
        for (const auto& h : Get5Response) {
            h(this, args);
        }
    }

    std::vector<ResponseHandler> Top3Response;
    std::vector<ResponseHandler> Get5Response;
};

}  // namespace fe
