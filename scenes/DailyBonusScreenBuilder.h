#pragma once

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "scenes/MainScreenBuilder.h"

namespace fe {

class DailyBonusManager;
class LootboxOpenView;

// The daily bonus screen with its row of seven days and its timer, the manager of the streak,
// and the main screen's daily bonus button.
class DailyBonusScreenBuilder {
public:
    DailyBonusScreenBuilder() = delete;

    static DailyBonusManager& Build(engine::Scene& scene, const MainScreenBuilder::Systems& systems,
                                    engine::GameObject& main, LootboxOpenView& dailyPanel);
};

}  // namespace fe
