#pragma once

#include <cstdint>
#include <string>

namespace fe::platform {

// One report waiting for the web service: a best score for a board, or an achievement.
struct OutboxEntry {
    enum class Kind : int { Score = 0, Achievement = 1 };
    std::int64_t Seq = 0;
    Kind What = Kind::Score;
    std::string Target;
    std::int64_t Score = 0;
};

}  // namespace fe::platform
