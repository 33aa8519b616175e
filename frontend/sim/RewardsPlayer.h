#pragma once

namespace fe {
class DailyBonusButton;
class DailyBonusManager;
class RewardsButton;
}  // namespace fe

namespace fe::engine {
class Scene;
}  // namespace fe::engine

namespace fe::sim {

// What every simulated player does with the rewards on a look at the game: claim today's
// daily bonus once its button is there, and open every lootbox waiting behind the rewards
// button. It taps the same handlers a player's taps reach. The buttons are found once per
// scene: a search of the scene on every look was most of a simulated day's time.
class RewardsPlayer {
public:
    RewardsPlayer() = default;
    explicit RewardsPlayer(engine::Scene& scene);

    // The boxes opened on this look.
    int ClaimAndOpen();

private:
    DailyBonusButton* _door = nullptr;
    DailyBonusManager* _daily = nullptr;
    RewardsButton* _rewards = nullptr;
};

}  // namespace fe::sim
