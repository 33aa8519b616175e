/*
 * Converts between a game value and a board score without scaling; both directions ignore the
 * multiplier.
 */
#include "progression/IdentityConverter.h"

#include <cmath>
#include <limits>

namespace fe {

std::int64_t IdentityConverter::ConvertTo(double value, int /*multiplier*/) const {
    if (std::isnan(value)) {
        return 0;
    }
    // As a double this rounds to 2^63, so the comparisons catch values whose cast would be
    // undefined.
    constexpr double Top = 9223372036854775807.0;
    if (value >= Top) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (value <= -Top) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(value);
}

std::string IdentityConverter::ConvertFrom(std::int64_t value, int /*multiplier*/) const {
    return std::to_string(value);
}

}  // namespace fe
