#pragma once

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "scenes/MainScreenBuilder.h"

namespace fe {

class AchievementTracker;

// Builds the achievements screen "Panels/Achievements", opened from the main menu: the bar of
// points earned against the points there are, a row per achievement of the tracker, and the
// popup that tells where points come from. Needs the main menu and the tracker built first.
class AchievementScreenBuilder {
public:
    AchievementScreenBuilder() = delete;

    static constexpr float RowHeight = 170.0f;

    // Creates the panel under "Panels" (inactive) and returns it.
    static engine::GameObject& Build(engine::Scene& scene, const MainScreenBuilder::Systems& systems,
                                     AchievementTracker& tracker);
};

}  // namespace fe
