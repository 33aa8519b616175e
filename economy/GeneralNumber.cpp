/*
 * Formats a double with snprintf, taking NaN and the infinities first because %G would write NAN
 * and INF.
 */
#include "economy/GeneralNumber.h"

#include <cmath>
#include <cstdio>

namespace fe {

std::string GeneralNumber::Format(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.15G", value);
    return buffer;
}

}  // namespace fe
