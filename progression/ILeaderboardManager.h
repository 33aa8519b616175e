#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Connection.h"
#include "engine/DateTime.h"
#include "engine/LogWriter.h"
#include "engine/Signal.h"
#include "progression/LeaderboardScoreEventArgs.h"

namespace fe {

// The game's one door to the leaderboards: scores go out at every pause and on request,
// and the screens ask for the top three and the player's neighbourhood.
class ILeaderboardManager {
public:
    using ResponseHandler = std::function<void(const void* sender, const LeaderboardScoreEventArgs&)>;
    using ResponseEvent = engine::Signal<const void*, const LeaderboardScoreEventArgs&>;

    virtual ~ILeaderboardManager() = default;

    virtual void SubmitLevel() = 0;
    virtual void SubmitTimeSpent(engine::TimeSpan timeSpent) = 0;
    virtual void GetTop3(const std::string& leaderboardId) = 0;
    virtual void Get5AroundPlayer(const std::string& leaderboardId) = 0;

    // The two response events; a listener stays while its connection is held.
    engine::Connection AddTop3ResponseListener(ResponseHandler handler) {
        return Top3Response.Connect(std::move(handler));
    }
    engine::Connection AddGet5ResponseListener(ResponseHandler handler) {
        return Get5Response.Connect(std::move(handler));
    }

protected:
    // The manager is a process-wide service and has no engine of its own, so the raiser hands
    // over the log a failing listener is reported on.
    void RaiseTop3(engine::LogWriter& log, const LeaderboardScoreEventArgs& args) const {
        Top3Response.Invoke(log, "Top3Response", this, args);
    }
    void RaiseGet5(engine::LogWriter& log, const LeaderboardScoreEventArgs& args) const {
        Get5Response.Invoke(log, "Get5Response", this, args);
    }

    ResponseEvent Top3Response;
    ResponseEvent Get5Response;
};

}  // namespace fe
