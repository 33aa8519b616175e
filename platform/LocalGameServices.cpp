/*
 * Answers game-service calls without a network by posting the result to the main-thread queue.
 * Sign-in succeeds if the device identifier was not empty, while reports and loads answer failure.
 * A report or load without a callback posts nothing, but a sign-in is posted regardless because it
 * must still set its flag.
 */
#include "platform/LocalGameServices.h"

namespace fe::platform {

LocalGameServices::LocalGameServices(engine::MainThreadQueue& mainThread, const std::string& deviceId)
    : _mainThread(mainThread), _deviceKnown(!deviceId.empty()) {}

void LocalGameServices::Authenticate(Finished done) {
    const bool ok = _deviceKnown;
    _mainThread.Post([this, ok, done = std::move(done)] {
        // Set in the posted task, so IsAuthenticated changes together with the answer and not at
        // the call.
        _authenticated = ok;
        if (done) {
            done(ok);
        }
    });
}

void LocalGameServices::Refuse(Finished done) {
    if (done) {
        _mainThread.Post([done = std::move(done)] { done(false); });
    }
}

void LocalGameServices::ReportScore(const std::string& /*boardId*/, std::int64_t /*score*/, Finished done) {
    Refuse(std::move(done));
}

void LocalGameServices::LoadScores(const std::string& /*boardId*/, ScoresLoaded done) {
    if (done) {
        _mainThread.Post([done = std::move(done)] { done(BoardScoresAnswer{false, {}, NoServiceReason}); });
    }
}

void LocalGameServices::ReportProgress(const std::string& /*achievementId*/, double /*percent*/, Finished done) {
    Refuse(std::move(done));
}

void LocalGameServices::LoadAchievements(AchievementsLoaded done) {
    if (done) {
        _mainThread.Post([done = std::move(done)] { done(false, {}); });
    }
}

}  // namespace fe::platform
