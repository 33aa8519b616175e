/*
 * Converts between ISO 8601 text and Unix seconds. Parse reads fixed character positions through
 * Digits, checks separators and ranges, and then removes the zone offset; text of another shape
 * gives nullopt. Format goes the other way and writes UTC.
 */
#include "server/IsoTime.h"

#include <chrono>
#include <cstdio>

namespace fe::server {
namespace {

// Too short a text gives nullopt instead of a read past the end, so callers may ask for fields
// before they check the length. Signs and spaces are refused.
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t count) {
    if (at + count > text.size())
        return std::nullopt;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

std::optional<std::int64_t> IsoTime::Parse(std::string_view text) {
    using namespace std::chrono;
    const auto y = Digits(text, 0, 4), mo = Digits(text, 5, 2), d = Digits(text, 8, 2);
    // Once the day's digits are found the text has at least 10 characters, so the separator
    // positions exist.
    if (!y || !mo || !d || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    const year_month_day date{year{*y}, month{static_cast<unsigned>(*mo)}, day{static_cast<unsigned>(*d)}};
    // Refuses days the calendar lacks, such as 2027-02-30.
    if (!date.ok())
        return std::nullopt;
    std::int64_t seconds = duration_cast<std::chrono::seconds>(sys_days{date}.time_since_epoch()).count();
    // A date alone means midnight UTC at its start.
    if (text.size() == 10)
        return seconds;

    const auto h = Digits(text, 11, 2), mi = Digits(text, 14, 2), s = Digits(text, 17, 2);
    // The length is tested first so that the indexes after it stay in range; the twentieth
    // character is where the zone begins.
    if (text.size() < 20 || text[10] != 'T' || text[13] != ':' || text[16] != ':' || !h || !mi || !s || *h > 23 ||
        *mi > 59 || *s > 59) {
        return std::nullopt;
    }
    seconds += *h * 3600 + *mi * 60 + *s;
    const std::string_view zone = text.substr(19);
    if (zone == "Z")
        return seconds;
    const auto oh = Digits(zone, 1, 2), om = Digits(zone, 4, 2);
    if (zone.size() != 6 || (zone[0] != '+' && zone[0] != '-') || zone[3] != ':' || !oh || !om || *oh > 23 ||
        *om > 59) {
        return std::nullopt;
    }
    const int offset = *oh * 3600 + *om * 60;
    // Local time east of UTC is ahead of it: 18:00:00+02:00 is 64800 - 7200 = 57600 seconds into
    // the day, or 16:00 UTC.
    return zone[0] == '+' ? seconds - offset : seconds + offset;
}

std::string IsoTime::Format(std::int64_t unixSeconds) {
    using namespace std::chrono;
    const sys_seconds t{seconds{unixSeconds}};
    // floor rounds down before 1970 too, so -1 becomes 23:59:59 on 1969-12-31 and not a negative
    // time of day.
    const auto dayStart = floor<days>(t);
    const year_month_day date{dayStart};
    const hh_mm_ss time{t - dayStart};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

}  // namespace fe::server
