#pragma once

#include <vector>

#include "progression/AchievementGoal.h"

namespace fe {

// The game's achievements, as data: for each of the ten businesses a ladder of unit counts,
// each step worth more points and a bigger factor than the one before. Icons are left empty
// for the screen to fill with the business's picture.
class AchievementCatalog {
public:
    AchievementCatalog() = delete;

    // The achievements in the order the tracker tests them: business by business, smaller
    // counts first. Ids are the business id times 10 plus the step, and never change, since
    // completed ids are stored.
    static std::vector<AchievementGoal> All();
};

}  // namespace fe
