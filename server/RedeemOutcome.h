#pragma once

#include <cstdint>
#include <string>

#include "server/RedeemStatus.h"

namespace fe::server {

// What one redemption attempt came to: the coins are granted only with OK.
struct RedeemOutcome {
    RedeemStatus Status = RedeemStatus::FailUnknown;
    std::int64_t Coins = 0;
    std::string Message;
};

}  // namespace fe::server
