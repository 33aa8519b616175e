/*
 * Chooses the reward line by reward type; a profit reward of 3 reads "x3 Profit".
 */
#include "progression/AchievementText.h"

#include <fmt/format.h>

namespace fe {

std::string RewardTextOf(const Achievement& achi) {
    switch (achi.RewardType) {
        case RewardType::ProfitUpgrade:
            return fmt::format("x{0} Profit", achi.RewardValue);
        case RewardType::SpeedUpgrade:
            return fmt::format("x{0} Speed", achi.RewardValue);
        // RewardType::None ends here, possibly with an empty text.
        default:
            return achi.CustomText;
    }
}

}  // namespace fe
