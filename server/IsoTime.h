#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fe::server {

// Expiry times as the admin types and reads them: ISO 8601 in UTC or with an offset.
class IsoTime {
public:
    IsoTime() = delete;
    // "2027-01-31", "2027-01-31T18:00:00Z", "2027-01-31T18:00:00+02:00" to Unix seconds.
    static std::optional<std::int64_t> Parse(std::string_view text);
    // Unix seconds as "2027-01-31T18:00:00Z".
    static std::string Format(std::int64_t unixSeconds);
};

}  // namespace fe::server
