#pragma once

#include "progression/IValueConverter.h"

namespace fe {

// The time board: milliseconds shown as days and hours, hours and minutes, or minutes and
// seconds. There is no way back from a game value: ConvertTo throws std::logic_error.
class TimePlayedConverter final : public IValueConverter {
public:
    std::int64_t ConvertTo(double value, int multiplier) const override;
    std::string ConvertFrom(std::int64_t value, int multiplier) const override;
};

}  // namespace fe
