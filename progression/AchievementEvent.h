#pragma once

#include "engine/Signal.h"
#include "progression/Achievement.h"

namespace fe {

// Raised with one announcement; achievements, milestones and level-ups all raise this
// type, so one notification panel listens to all three.
using AchievementEvent = engine::Signal<const Achievement&>;

}  // namespace fe
