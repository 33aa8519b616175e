#pragma once

#include <cstddef>

namespace fe {

// Which entries of a board's page the screen shows: the top three and the player's
// neighbourhood. Both hold to the entries there are, so a short page never reads past its end.
class LeaderboardWindow {
public:
    // Entries [First, End).
    struct Range {
        std::size_t First = 0;
        std::size_t End = 0;
        bool operator==(const Range&) const = default;
    };

    LeaderboardWindow() = delete;

    static Range Top3(std::size_t count);
    // The first five when the player is near the top (or not on the page), the last five near
    // the bottom, else two above the player, the player and one below.
    static Range AroundPlayer(std::size_t count, std::size_t playerIndex);
};

}  // namespace fe
