#pragma once

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "scenes/MainScreenBuilder.h"

namespace fe {

class LootboxOpenView;
class LootboxRewardManager;

// The lootbox panels, their odds list, the reward manager with the candidate table, and the
// main screen's rewards button with its count; the main menu's rewards entry opens the panel.
class LootboxScreenBuilder {
public:
    LootboxScreenBuilder() = delete;

    // The number of reveal slots of each panel: the largest box the game opens.
    static constexpr int RevealSlots = 5;

    struct Built {
        LootboxRewardManager* manager = nullptr;
        LootboxOpenView* rewards = nullptr;
        LootboxOpenView* daily = nullptr;
        engine::GameObject* odds = nullptr;
    };

    // Throws std::logic_error when the candidate table could leave a box empty.
    static Built Build(engine::Scene& scene, const MainScreenBuilder::Systems& systems, engine::GameObject& main);

private:
    static LootboxOpenView& BuildPanel(engine::GameObject& panels, const char* name, const char* title, bool daily,
                                       LootboxRewardManager& manager, engine::GameObject& odds);
    static engine::GameObject& BuildOdds(engine::GameObject& panels, const LootboxRewardManager& manager);
    static void BuildRewardsButton(engine::GameObject& main, LootboxOpenView& panel,
                                   const MainScreenBuilder::Systems& systems);
};

}  // namespace fe
