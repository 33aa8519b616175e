#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fe::server {

// One row of a board as the service shows it: players appear by public id only.
struct ScoreEntry {
    std::int64_t Rank = 0;
    std::string PlayerId;
    std::int64_t Score = 0;
};

// A board as the game loads it: the leaders and the ranks around one player, both in rank order.
struct BoardPage {
    std::vector<ScoreEntry> Top;
    std::vector<ScoreEntry> Around;
};

}  // namespace fe::server
