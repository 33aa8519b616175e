#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/BoardScoresAnswer.h"

namespace fe::platform {

// The game-services client: sign-in of the local user, leaderboards and achievements.
// Callbacks arrive on the main thread, never inside the call.
class IGameServicesClient {
public:
    using Finished = std::function<void(bool success)>;
    using ScoresLoaded = std::function<void(const BoardScoresAnswer&)>;
    using AchievementsLoaded = std::function<void(bool success, const std::vector<std::string>& unlocked)>;

    virtual ~IGameServicesClient() = default;
    virtual void Authenticate(Finished done) = 0;
    virtual bool IsAuthenticated() const = 0;
    // The local user's public id, the one the boards show; empty before sign-in.
    virtual std::string LocalUserId() const = 0;

    virtual void ReportScore(const std::string& boardId, std::int64_t score, Finished done) = 0;
    // The leaders of a board and the ranks around the local user, in rank order.
    virtual void LoadScores(const std::string& boardId, ScoresLoaded done) = 0;
    virtual void ReportProgress(const std::string& achievementId, double percent, Finished done) = 0;
    virtual void LoadAchievements(AchievementsLoaded done) = 0;
};

}  // namespace fe::platform
