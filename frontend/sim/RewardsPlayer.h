#pragma once

namespace fe::engine {
class Scene;
}  // namespace fe::engine

namespace fe::sim {

// What every simulated player does with the rewards on a look at the game: claim today's
// daily bonus once its button is there, and open every lootbox waiting behind the rewards
// button. It taps the same handlers a player's taps reach.
class RewardsPlayer {
public:
    RewardsPlayer() = delete;

    // The boxes opened on this look.
    static int ClaimAndOpen(engine::Scene& scene);
};

}  // namespace fe::sim
