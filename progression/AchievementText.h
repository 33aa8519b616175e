#pragma once

#include <string>

#include "progression/Achievement.h"

namespace fe {

// The reward line of an announcement: "x{0} Profit" or "x{0} Speed" for the two
// multipliers, the announcement's own CustomText for everything else.
std::string RewardTextOf(const Achievement& achi);

}  // namespace fe
