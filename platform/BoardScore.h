#pragma once

#include <cstdint>
#include <string>

namespace fe::platform {

// One entry of a leaderboard page as the service sends it. Scores stay 64-bit: play time in
// milliseconds passes 2^31 within a month.
struct BoardScore {
    std::int64_t Rank = 0;
    std::string PlayerId;
    std::int64_t Value = 0;
};

}  // namespace fe::platform
