#pragma once

#include <cstdint>
#include <optional>

#include "server/PromoCode.h"
#include "server/RedeemOutcome.h"

namespace fe::server {

// The one place that decides a redemption, so both storage backends answer alike. The backend
// reads the code's row and whether the device has redeemed it inside its transaction, asks
// here, and records the use only on OK.
class RedeemRules {
public:
    RedeemRules() = delete;

    static RedeemOutcome Decide(const std::optional<PromoCode>& code, bool redeemedByDevice, std::int64_t now);
    static RedeemOutcome StorageFailure();

    // Where the ranks around a player start (0-based) so the window stays inside the board.
    static std::int64_t AroundOffset(std::int64_t rank, std::int64_t total, std::int64_t count);
};

}  // namespace fe::server
