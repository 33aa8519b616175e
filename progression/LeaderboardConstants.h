#pragma once

#include <string>

#include "platform/OnlineServiceIds.h"

namespace fe {

// The identifiers of the two boards, as the service knows them.
struct LeaderboardConstants {
    static inline const std::string leaderboard_level{platform::LevelBoardId};
    static inline const std::string leaderboard_time_played{platform::TimePlayedBoardId};
};

}  // namespace fe
