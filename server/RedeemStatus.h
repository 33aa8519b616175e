#pragma once

namespace fe::server {

// The outcome of a redemption as the game reads it from the answer's "Status" member.
enum class RedeemStatus { OK = 0, AlreadyUsed = 1, Expired = 2, FailUnknown = 3, NotFound = 4 };

}  // namespace fe::server
