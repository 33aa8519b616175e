#include "platform/LocalZone.h"

#include <time.h>

namespace fe::platform {

namespace {

// Ticks of DateTime (since 0001-01-01) at 1970-01-01 00:00:00.
constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

std::int64_t WallSeconds(const engine::DateTime& time) {
    const std::int64_t ticks = time.Ticks() - UnixEpochTicks;
    // Whole seconds towards the past, so a time before 1970 does not round up.
    return ticks >= 0 ? ticks / engine::DateTime::TicksPerSecond
                      : -((-ticks + engine::DateTime::TicksPerSecond - 1) / engine::DateTime::TicksPerSecond);
}

}  // namespace

LocalZone::LocalZone() { tzset(); }

int LocalZone::OffsetMinutesAt(std::int64_t unixSeconds) const {
    const time_t t = static_cast<time_t>(unixSeconds);
    tm local{};
    if (localtime_r(&t, &local) == nullptr) {
        return 0;
    }
    return static_cast<int>(local.tm_gmtoff / 60);
}

engine::DateTime LocalZone::ToLocal(std::int64_t unixSeconds) const {
    const int offset = OffsetMinutesAt(unixSeconds);
    const std::int64_t wall = unixSeconds + std::int64_t{offset} * 60;
    return engine::DateTime(UnixEpochTicks + wall * engine::DateTime::TicksPerSecond, offset);
}

std::int64_t LocalZone::ToUnix(const engine::DateTime& time) const {
    if (const auto offset = time.OffsetMinutes()) {
        return WallSeconds(time) - std::int64_t{*offset} * 60;
    }
    return ResolveWallClock(time);
}

std::int64_t LocalZone::ResolveWallClock(const engine::DateTime& wallClock) const {
    tm fields{};
    fields.tm_year = wallClock.Year() - 1900;
    fields.tm_mon = wallClock.Month() - 1;
    fields.tm_mday = wallClock.Day();
    fields.tm_hour = wallClock.Hour();
    fields.tm_min = wallClock.Minute();
    fields.tm_sec = wallClock.Second();
    // The zone decides whether summer time applies; a skipped time comes back moved past the jump.
    fields.tm_isdst = -1;
    return static_cast<std::int64_t>(mktime(&fields));
}

}  // namespace fe::platform
