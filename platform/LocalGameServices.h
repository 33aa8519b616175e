#pragma once

#include <string>

#include "engine/MainThreadQueue.h"
#include "platform/IGameServicesClient.h"

namespace fe::platform {

// Game services kept on this machine, for a build without a service address. The local player
// signs in when the device has an identifier and is shown by a public name, never by that
// identifier. With no online boards or achievements to reach, every report and load answers
// that it did not succeed. Answers come on the next frame, as a networked client's would,
// never inside the call.
class LocalGameServices final : public IGameServicesClient {
public:
    static constexpr const char* NoServiceReason = "No online service is set";
    static constexpr const char* LocalPlayerName = "local player";

    LocalGameServices(engine::MainThreadQueue& mainThread, const std::string& deviceId);
    void Authenticate(Finished done) override;
    bool IsAuthenticated() const override { return _authenticated; }
    std::string LocalUserId() const override { return _authenticated ? LocalPlayerName : ""; }

    void ReportScore(const std::string& boardId, std::int64_t score, Finished done) override;
    void LoadScores(const std::string& boardId, ScoresLoaded done) override;
    void ReportProgress(const std::string& achievementId, double percent, Finished done) override;
    void LoadAchievements(AchievementsLoaded done) override;

private:
    void Refuse(Finished done);

    engine::MainThreadQueue& _mainThread;
    bool _deviceKnown = false;
    bool _authenticated = false;
};

}  // namespace fe::platform
