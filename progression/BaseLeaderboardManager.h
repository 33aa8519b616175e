#pragma once

#include <memory>
#include <string>

#include "app/IGameService.h"
#include "progression/ILeaderboardManager.h"
#include "progression/IdentityConverter.h"
#include "progression/LogarithmicScoreConverter.h"
#include "progression/TimePlayedConverter.h"

namespace fe {

// What every leaderboard manager on real boards shares: the converters and the choice of one
// per board, the game clock, and the log its events report failing listeners on.
class BaseLeaderboardManager : public ILeaderboardManager {
public:
    // The multiplier every board score is shown with.
    static constexpr int DisplayMultiplier = 1000;

    BaseLeaderboardManager(std::shared_ptr<IGameService> gameService, engine::LogWriter& log);

    // The level board shows the score as it is, the time board as play time; any other board
    // has none.
    const IValueConverter* GetConverter(const std::string& leaderboardId) const;

protected:
    LogarithmicScoreConverter _scoreConverter;
    IdentityConverter _identityConverter;
    TimePlayedConverter _timeConverter;
    std::shared_ptr<IGameService> _gameService;
    engine::LogWriter& _log;
};

}  // namespace fe
