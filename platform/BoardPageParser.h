#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/BoardScore.h"

namespace fe::platform {

// Reads a page of a leaderboard, {"top": [...], "around": [...]}, each entry
// {"rank": N, "playerId": TEXT, "score": N}, into one list in rank order with every rank once.
// Anything else is refused whole with the reason, so a damaged page never shows half a board.
class BoardPageParser {
public:
    BoardPageParser() = delete;

    static constexpr std::size_t MaxEntries = 100;
    static constexpr std::size_t MaxPlayerIdBytes = 64;

    static std::optional<std::vector<BoardScore>> Parse(std::string_view body, std::string& error);
};

}  // namespace fe::platform
