#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <utility>

namespace fe::engine {

// Money reaches the top of the double range while counts are 32-bit, so every
// conversion from a computed amount to a count clamps instead of overflowing:
// beyond the range gives the nearest limit, NaN gives 0, anything else is cut
// toward zero as a plain cast would.
constexpr int SaturateToInt(double value) noexcept {
    if (value != value) {
        return 0;
    }
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

// Narrows a wider integer (a product taken in 64 bits) to int, clamping at the limits.
template <std::integral T>
constexpr int SaturateToInt(T value) noexcept {
    if (std::cmp_greater(value, std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (std::cmp_less(value, std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

constexpr std::int64_t SaturateToInt64(double value) noexcept {
    if (value != value) {
        return 0;
    }
    // 2^63 is exact in a double while INT64_MAX is not, so the upper test is on 2^63 itself.
    constexpr double twoTo63 = 9223372036854775808.0;
    if (value >= twoTo63) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (value <= -twoTo63) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(value);
}

}  // namespace fe::engine
