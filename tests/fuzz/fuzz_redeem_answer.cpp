#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "monetization/RedeemResultParser.h"

// Any bytes as the promo-code service's answer: the parser either refuses them with a reason
// or returns coins that are a finite number in range, so a damaged answer can never grant more.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto result = fe::RedeemResultParser::Parse(body, error);
    if (!result) {
        if (error.empty())
            std::abort();
        return 0;
    }
    if (!std::isfinite(result->Value) || result->Value < 0.0 || result->Value > fe::RedeemResultParser::MaxCoins)
        std::abort();
    return 0;
}
