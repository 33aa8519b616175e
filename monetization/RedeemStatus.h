#pragma once

namespace fe {

// The promo-code service's verdict.
enum class RedeemStatus : int {
    OK = 0,
    AlreadyUsed = 1,
    Expired = 2,
    FailUnknown = 3,
    NotFound = 4,
};

}  // namespace fe
