#pragma once

#include <vector>

#include "engine/Scene.h"
#include "scenes/MainScreenBuilder.h"

namespace fe {

class AchievementNotificationHandler;
class AchievementTracker;
class LevelTracker;
class SimpleGeneratorView;

// Builds the progression of the run: the achievement and milestone trackers, and the one
// notification card at the top of the screen that announces achievements, milestones and
// player levels. Needs the panels root ("Panels") and the business rows built first.
class NotificationPanelBuilder {
public:
    // The picture of the milestone and level-up announcements.
    static constexpr const char* LEVEL_UP_ICON = "lvlUp";

    struct Parts {
        AchievementTracker* achievements = nullptr;
        LevelTracker* milestones = nullptr;
        AchievementNotificationHandler* notification = nullptr;
    };

    static Parts Build(engine::Scene& scene, const MainScreenBuilder::Systems& systems,
                       const std::vector<SimpleGeneratorView*>& rows);
};

}  // namespace fe
