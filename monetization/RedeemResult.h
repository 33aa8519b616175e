#pragma once

#include <string>

#include "monetization/RedeemStatus.h"

namespace fe {

// The promo-code service's answer. Status may hold a number outside the enum; the result
// panel then shows empty texts.
struct RedeemResult {
    RedeemStatus Status = RedeemStatus::OK;
    std::string Message;
    double Value = 0.0;
};

}  // namespace fe
