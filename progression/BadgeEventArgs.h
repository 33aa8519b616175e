#pragma once

#include <string>

namespace fe {

class Badge;

// One badge announcement: the badge earned and the name of its picture (empty for none).
struct BadgeEventArgs {
    const fe::Badge* Badge = nullptr;
    std::string Sprite;
};

}  // namespace fe
