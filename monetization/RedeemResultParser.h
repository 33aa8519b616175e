#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "monetization/RedeemResult.h"

namespace fe {

// Reads the promo-code service's answer: a JSON object whose members "Status" (a whole number),
// "Message" (text) and "Value" (coins, a finite number from 0 to MaxCoins) are matched without
// regard to letter case. Anything else (not an object, Status missing or not whole, a member
// twice but for case, a wrong-typed member, coins out of range) is refused with the reason, so
// a damaged answer never grants coins.
class RedeemResultParser {
public:
    RedeemResultParser() = delete;

    static constexpr double MaxCoins = 1000000.0;

    static std::optional<RedeemResult> Parse(std::string_view body, std::string& error);
};

}  // namespace fe
