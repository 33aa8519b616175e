#pragma once

#include <string>

#include "economy/RewardType.h"

namespace fe {

// One announcement of the shared notification panel: an achievement, a milestone or a level-up.
struct Achievement {
    int Id = 0;
    std::string Name;
    std::string CustomText;
    int Points = 0;
    fe::RewardType RewardType = fe::RewardType::None;
    int RewardValue = 0;
    // Name of the picture in the picture registry.
    std::string Icon;
};

}  // namespace fe
