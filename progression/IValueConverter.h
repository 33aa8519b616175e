#pragma once

#include <cstdint>
#include <string>

namespace fe {

// Turns a game value into a board score and a board score into the text a board shows.
// Scores are 64-bit all the way, so play time past 2^31 ms shows right.
class IValueConverter {
public:
    virtual ~IValueConverter() = default;
    virtual std::int64_t ConvertTo(double value, int multiplier) const = 0;
    virtual std::string ConvertFrom(std::int64_t value, int multiplier) const = 0;
};

}  // namespace fe
