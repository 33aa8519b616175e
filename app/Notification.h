#pragma once

#include <string>

#include "engine/DateTime.h"

namespace fe {

// One reminder to hand to the scheduler: how long from now, its body and its title.
struct Notification {
    engine::TimeSpan Delay{};
    std::string Content;
    std::string Title;
};

}  // namespace fe
