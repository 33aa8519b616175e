/*
 * Computes half-open index ranges from a page's size and the player's position.
 */
#include "progression/LeaderboardWindow.h"

#include <algorithm>

namespace fe {

LeaderboardWindow::Range LeaderboardWindow::Top3(std::size_t count) { return {0, std::min<std::size_t>(3, count)}; }

LeaderboardWindow::Range LeaderboardWindow::AroundPlayer(std::size_t count, std::size_t playerIndex) {
    constexpr std::size_t Five = 5;
    if (playerIndex < 2) {
        return {0, std::min(Five, count)};
    }
    // For count 10 and index 9, 11 exceeds 10, giving [5, 10).
    if (playerIndex + 2 > count) {
        return {count > Five ? count - Five : 0, count};
    }
    return {playerIndex - 2, playerIndex + 2};
}

}  // namespace fe
