#pragma once

#include <memory>
#include <string>
#include <vector>

#include "minigames/Reward.h"

namespace fe {

// A group of prizes of the category table: a pull picks a category first, then a prize in it.
struct RewardCategory {
    std::string Name;
    // The author's weight, kept with the category; the draw takes every category alike.
    float Weight = 1.0f;
    std::vector<std::unique_ptr<prizes::Reward>> Rewards;
};

}  // namespace fe
