#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fe::engine {

// A span of time in 100-nanosecond ticks, the resolution of every stored date-time.
using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

// A calendar date and wall-clock time, counted in ticks since 0001-01-01 00:00:00.
// A value that came from the device clock carries the local UTC offset it had then;
// a value built from a date alone (the year-1 default, a stored date text) has none.
class DateTime {
public:
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;
    // 9999-12-31 23:59:59.9999999, the last moment a date text can name. Every value stays
    // between the default and this one, so whatever the game stores it can read back.
    static constexpr std::int64_t MaxTicks = 3'652'059 * TicksPerDay - 1;

    constexpr DateTime() = default;
    // Ticks outside 0..MaxTicks are taken as the nearest end of the range.
    constexpr explicit DateTime(std::int64_t ticks, std::optional<int> offsetMinutes = std::nullopt)
        : _ticks(Clamp(ticks)), _offsetMinutes(offsetMinutes) {}
    static constexpr DateTime MaxValue() { return DateTime(MaxTicks); }

    // Midnight-based constructor from calendar fields; fraction in ticks (0..9,999,999).
    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              std::int64_t fractionTicks = 0, std::optional<int> offsetMinutes = std::nullopt);
    // The local wall-clock time of a Unix instant, with the offset the machine's zone has then.
    static DateTime FromUnixLocal(std::chrono::system_clock::time_point instant);

    constexpr std::int64_t Ticks() const { return _ticks; }
    constexpr std::optional<int> OffsetMinutes() const { return _offsetMinutes; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    std::int64_t FractionTicks() const;

    // The default value, 0001-01-01 00:00:00, means "never set" for the fields of the player record.
    constexpr bool IsDefault() const { return _ticks == 0; }

    // ISO 8601 with up to seven fraction digits (trailing zeros dropped) and the offset if known,
    // e.g. 2017-05-04T12:34:56.1234567+02:00; the default is 0001-01-01T00:00:00.
    std::string ToIso8601() const;
    // Reads what ToIso8601 writes (and plain ISO dates). A value with an offset is turned into
    // this machine's local time, as the document's date-times are read back as local times.
    static std::optional<DateTime> ParseIso8601(std::string_view text);

    // The one form in which dates are written to the stored settings ("2026-12-23 13:05:09"),
    // whole seconds, the same on every machine whatever its locale.
    std::string ToSettingsText() const;
    // Reads the settings form and the older per-locale forms ("1337/3/3", "3/3/1337 12:00:00 AM",
    // "03/03/1337 00:00:00", "3.3.1337 00:00:00"); nullopt for text that is none of them.
    static std::optional<DateTime> ParseSettingsText(std::string_view text);

    // Moves saturate at the ends of the range instead of wrapping or leaving it.
    constexpr DateTime operator+(TimeSpan span) const { return DateTime(Move(_ticks, span.count()), _offsetMinutes); }
    constexpr DateTime operator-(TimeSpan span) const {
        // Negating the smallest span would overflow; it is past any range end anyway.
        const std::int64_t count = span.count();
        return DateTime(count == INT64_MIN ? MaxTicks : Move(_ticks, -count), _offsetMinutes);
    }
    // Wall-clock difference, ignoring offsets, as the game compares local times.
    constexpr TimeSpan operator-(const DateTime& other) const { return TimeSpan(_ticks - other._ticks); }
    constexpr auto operator<=>(const DateTime& other) const { return _ticks <=> other._ticks; }
    constexpr bool operator==(const DateTime& other) const { return _ticks == other._ticks; }

private:
    static constexpr std::int64_t Clamp(std::int64_t ticks) {
        return ticks < 0 ? 0 : (ticks > MaxTicks ? MaxTicks : ticks);
    }
    // ticks is in range, so only a delta beyond the whole range can overflow the sum.
    static constexpr std::int64_t Move(std::int64_t ticks, std::int64_t delta) {
        if (delta > MaxTicks) {
            return MaxTicks;
        }
        if (delta < -MaxTicks) {
            return 0;
        }
        return Clamp(ticks + delta);
    }

    std::int64_t _ticks = 0;
    std::optional<int> _offsetMinutes;
};

}  // namespace fe::engine
