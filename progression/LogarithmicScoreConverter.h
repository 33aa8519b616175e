#pragma once

#include "progression/IValueConverter.h"

namespace fe {

// For money-sized values: the score is multiplier x log10(value), shown again as 10^(score /
// multiplier) in the short money form.
class LogarithmicScoreConverter final : public IValueConverter {
public:
    std::int64_t ConvertTo(double value, int multiplier) const override;
    std::string ConvertFrom(std::int64_t value, int multiplier) const override;
};

}  // namespace fe
