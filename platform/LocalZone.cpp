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

LocalZone::LocalZone() {
    // The one read of the zone; the conversions below never ask the library to read it again.
    tzset();
}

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
    // Through the offsets a day either side rather than mktime: the C library reads the zone
    // file's state again on every mktime, while these lookups use what was read once.
    const std::int64_t wall = WallSeconds(wallClock);
    const int before = OffsetMinutesAt(wall - 86'400);
    const int after = OffsetMinutesAt(wall + 86'400);
    const std::int64_t early = wall - std::int64_t{before} * 60;
    if (OffsetMinutesAt(early) == before) {
        // A repeated time reads as its first passing.
        return early;
    }
    const std::int64_t late = wall - std::int64_t{after} * 60;
    if (OffsetMinutesAt(late) == after) {
        return late;
    }
    // A time the change skips: as far past the jump as it was past the change.
    return early;
}

}  // namespace fe::platform
