#pragma once

#include <string>
#include <vector>

#include "platform/BoardScore.h"

namespace fe::platform {

// A board's page as the game-services client hands it over: the scores in rank order, or
// why there are none.
struct BoardScoresAnswer {
    bool Success = false;
    std::vector<BoardScore> Scores;
    std::string Reason;
};

}  // namespace fe::platform
