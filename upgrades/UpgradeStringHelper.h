#pragma once

#include <string>

#include "upgrades/UpgradeType.h"

namespace fe {

// The texts an upgrade entry shows for its effect.
class UpgradeStringHelper {
public:
    UpgradeStringHelper() = delete;

    // The short effect ("Profit x3", "+10 units"); empty for the kinds the screen never lists.
    static std::string CreateUpgradeString(int value, UpgradeType type);
    // The sentence under the title ("Increase your profit by x3"); empty where the short text says it all.
    static std::string CreateDescription(int value, UpgradeType type);
};

}  // namespace fe
