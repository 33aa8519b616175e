/*
 * Turns a play time in milliseconds into two lines of text, the larger unit above the smaller, and
 * refuses the opposite conversion.
 */
#include "progression/TimePlayedConverter.h"

#include <stdexcept>

namespace fe {

std::int64_t TimePlayedConverter::ConvertTo(double /*value*/, int /*multiplier*/) const {
    throw std::logic_error("TimePlayedConverter::ConvertTo is not implemented: play time is reported in ms");
}

std::string TimePlayedConverter::ConvertFrom(std::int64_t value, int /*multiplier*/) const {
    constexpr std::int64_t Second = 1000;
    constexpr std::int64_t Minute = 60 * Second;
    constexpr std::int64_t Hour = 60 * Minute;
    constexpr std::int64_t Day = 24 * Hour;
    const auto text = [](std::int64_t big, const char* bigName, std::int64_t small, const char* smallName) {
        return std::to_string(big) + " " + bigName + "\r\n" + std::to_string(small) + " " + smallName;
    };
    // Tested from the largest unit down, as a day also passes the smaller tests. 90,061,000 ms
    // gives 1 days and 1 hours; the rest is cut off, not rounded.
    if (value >= Day) {
        return text(value / Day, "days", (value % Day) / Hour, "hours");
    }
    if (value >= Hour) {
        return text(value / Hour, "hours", (value % Hour) / Minute, "minutes");
    }
    if (value >= Minute) {
        return text(value / Minute, "minutes", (value % Minute) / Second, "seconds");
    }
    // Anything under a minute, zero and negatives included, ends here.
    return "----";
}

}  // namespace fe
