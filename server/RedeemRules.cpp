/*
 * Pure functions over values a storage backend has already read: they answer a redemption, word a
 * failed one and place the window of ranks.
 */
#include "server/RedeemRules.h"

#include <algorithm>

namespace fe::server {

RedeemOutcome RedeemRules::Decide(const std::optional<PromoCode>& code, bool redeemedByDevice, std::int64_t now) {
    // A revoked code answers as if it never existed, so revoking tells nobody it was real.
    if (!code || code->Revoked)
        return {RedeemStatus::NotFound, 0, "This code does not exist."};
    if (code->ExpiresAt && now >= *code->ExpiresAt)
        return {RedeemStatus::Expired, 0, "This code has expired."};
    // Comes before the count, so the device that took the last use hears that it redeemed the code
    // itself.
    if (redeemedByDevice)
        return {RedeemStatus::AlreadyUsed, 0, "You have already redeemed this code."};
    if (code->MaxUses && code->Uses >= *code->MaxUses) {
        return {RedeemStatus::AlreadyUsed, 0, "This code has already been used."};
    }
    return {RedeemStatus::OK, code->Coins, ""};
}

RedeemOutcome RedeemRules::StorageFailure() {
    return {RedeemStatus::FailUnknown, 0, "The code could not be checked. Please try again later."};
}

std::int64_t RedeemRules::AroundOffset(std::int64_t rank, std::int64_t total, std::int64_t count) {
    // Rank 100 of 100 with count 11 gives 94, cut to 89: ranks 90 to 100. A board shorter than
    // count starts at 0.
    const std::int64_t centred = rank - 1 - count / 2;
    return std::max<std::int64_t>(0, std::min(centred, total - count));
}

}  // namespace fe::server
