#pragma once

#include <cstdint>

#include "engine/DateTime.h"

namespace fe::platform {

// The machine's time-zone rules, read once when the zone is made: which UTC offset the wall
// clock has at any instant, and which instant a wall-clock time names. Reminders are due at
// instants but judged by the local hour they fall on, so a summer-time change between now and
// then is counted.
class LocalZone {
public:
    // Reads the zone ($TZ, else the machine's) now; later conversions use what was read.
    LocalZone();

    // The UTC offset, in minutes, of the wall clock at an instant (seconds since 1970 UTC).
    int OffsetMinutesAt(std::int64_t unixSeconds) const;
    // The wall-clock time of an instant, carrying its offset.
    engine::DateTime ToLocal(std::int64_t unixSeconds) const;
    // The instant of a time from the device clock: its own offset when it has one, else the
    // zone's reading of its wall-clock fields.
    std::int64_t ToUnix(const engine::DateTime& time) const;
    // The instant a wall-clock time names in this zone, whatever offset it carries. A time that
    // a change skips is taken as the same time after the change; a repeated one as its first.
    std::int64_t ResolveWallClock(const engine::DateTime& wallClock) const;
};

}  // namespace fe::platform
