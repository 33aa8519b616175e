#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace fe::server {

// One promo code as the admin commands create and list it. MaxUses empty means any number of
// devices may redeem it, each once; otherwise at most MaxUses devices may.
struct PromoCode {
    std::string Code;
    std::int64_t Coins = 0;
    std::optional<std::int64_t> MaxUses;
    std::int64_t Uses = 0;
    // Unix seconds; from this second on the code is expired.
    std::optional<std::int64_t> ExpiresAt;
    bool Revoked = false;
};

}  // namespace fe::server
