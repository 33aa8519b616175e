#pragma once

#include "progression/ILeaderboardManager.h"

namespace fe {

// The leaderboard manager for builds without game services: every operation does nothing
// and no response is ever raised.
class AgnosticLeaderboardManager final : public ILeaderboardManager {
public:
    void SubmitLevel() override {}
    void SubmitTimeSpent(engine::TimeSpan /*timeSpent*/) override {}
    void GetTop3(const std::string& /*leaderboardId*/) override {}
    void Get5AroundPlayer(const std::string& /*leaderboardId*/) override {}
};

}  // namespace fe
