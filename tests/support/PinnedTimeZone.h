#pragma once

#include <stdlib.h>
#include <time.h>

#include <optional>
#include <string>

namespace fe::test {

// Pins the process's zone to central European rules (+01:00 in winter, +02:00 in summer)
// while it lives, so conversions to local time give the same answers on every machine.
class PinnedTimeZone {
public:
    PinnedTimeZone() {
        if (const char* tz = std::getenv("TZ")) {
            _old = tz;
        }
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        tzset();
    }
    ~PinnedTimeZone() {
        if (_old) {
            setenv("TZ", _old->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    PinnedTimeZone(const PinnedTimeZone&) = delete;
    PinnedTimeZone& operator=(const PinnedTimeZone&) = delete;

private:
    std::optional<std::string> _old;
};

}  // namespace fe::test
