#pragma once

#include <string>
#include <vector>

#include "progression/LeaderboardScore.h"

namespace fe {

// One answer of a board. LeaderboardId names the board asked for, so a screen can drop an
// answer that arrives after the player moved to another board.
struct LeaderboardScoreEventArgs {
    bool Success = false;
    std::vector<LeaderboardScore> Data;
    std::string Reason;
    std::string LeaderboardId;
};

}  // namespace fe
