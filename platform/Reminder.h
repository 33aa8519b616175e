#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace fe::platform {

// One reminder the scheduler keeps: what it says, when it is due (an instant, seconds since
// 1970 UTC, and the local time it was scheduled for) and, once shown, the local time it was.
struct Reminder {
    std::int64_t id = 0;
    std::string title;
    std::string body;
    std::string icon;
    std::int64_t dueUnix = 0;
    std::string dueLocal;
    std::optional<std::string> shownLocal;

    bool operator==(const Reminder&) const = default;
};

}  // namespace fe::platform
