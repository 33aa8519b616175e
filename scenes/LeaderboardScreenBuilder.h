#pragma once

#include "engine/GameObject.h"
#include "scenes/MainScreenBuilder.h"

namespace fe {

// Builds the leaderboard screen "Panels/Leaderboards": a tab per board, the top three and the
// rows around the player; the menu's "Leaderboards" entry opens it on the level board.
class LeaderboardScreenBuilder {
public:
    LeaderboardScreenBuilder() = delete;

    static constexpr int RowCount = 5;

    static engine::GameObject& Build(engine::Scene& scene, const MainScreenBuilder::Systems& systems);
};

}  // namespace fe
