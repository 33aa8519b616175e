#pragma once

#include "progression/IValueConverter.h"

namespace fe {

// The level board: the score is the value itself.
class IdentityConverter final : public IValueConverter {
public:
    // value truncated toward zero, held to the 64-bit range (NaN gives 0).
    std::int64_t ConvertTo(double value, int multiplier) const override;
    std::string ConvertFrom(std::int64_t value, int multiplier) const override;
};

}  // namespace fe
