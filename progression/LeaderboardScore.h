#pragma once

#include <string>

#include "engine/DateTime.h"

namespace fe {

// One leaderboard entry as the game shows it.
struct LeaderboardScore {
    std::string FormattedValue;
    engine::DateTime Date;
    std::string UserId;
    int Rank = 0;
};

}  // namespace fe
