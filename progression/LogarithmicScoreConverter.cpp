#include "progression/LogarithmicScoreConverter.h"

#include <cmath>

#include "economy/NumberMinifier.h"
#include "progression/IdentityConverter.h"

namespace fe {

std::int64_t LogarithmicScoreConverter::ConvertTo(double value, int multiplier) const {
    // A value of 0 or less has no logarithm; it scores as nothing rather than as a huge negative.
    if (!(value > 0.0)) {
        return 0;
    }
    return IdentityConverter().ConvertTo(static_cast<double>(multiplier) * std::log10(value), 1);
}

std::string LogarithmicScoreConverter::ConvertFrom(std::int64_t value, int multiplier) const {
    if (multiplier == 0) {
        return "----";
    }
    const std::int64_t q = value / multiplier;
    const auto text = NumberMinifier::MinifyBigInt(std::pow(10.0, static_cast<double>(q)), false, " ", true);
    return text.value_or("----");
}

}  // namespace fe
