#pragma once

#include <string>
#include <vector>

#include "progression/LeaderboardScore.h"

namespace fe {

struct LeaderboardScoreEventArgs {
    bool Success = false;
    std::vector<LeaderboardScore> Data;
    std::string Reason;
};

}  // namespace fe
