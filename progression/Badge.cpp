#include "progression/Badge.h"

namespace fe {

std::string Badge::RewardText() const {
    switch (RewardType) {
        case fe::RewardType::ProfitUpgrade:
            return "x" + std::to_string(RewardValue) + " Profit";
        case fe::RewardType::SpeedUpgrade:
            return "x" + std::to_string(RewardValue) + " Speed";
        default:
            return {};
    }
}

}  // namespace fe
