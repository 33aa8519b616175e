#pragma once

#include <string>

#include "engine/DateTime.h"
#include "platform/StoreProduct.h"

namespace fe::platform {

// Where a purchase stands. A purchase is pending while the player decides, approved once
// paid, and confirmed once the game has stored its goods; declined and failed are ends.
enum class TransactionState : int {
    Pending = 0,
    Approved = 1,
    Confirmed = 2,
    Declined = 3,
    Failed = 4,
};

// The words stored in the log's state column.
inline const char* TransactionStateName(TransactionState state) {
    switch (state) {
        case TransactionState::Pending:
            return "pending";
        case TransactionState::Approved:
            return "approved";
        case TransactionState::Confirmed:
            return "confirmed";
        case TransactionState::Declined:
            return "declined";
        case TransactionState::Failed:
            return "failed";
    }
    return "unknown";
}

// One purchase as the sandbox store records it.
struct StoreTransaction {
    std::string Id;
    std::string ProductId;
    ProductType Type = ProductType::Consumable;
    TransactionState State = TransactionState::Pending;
    double Price = 0.0;
    std::string CurrencyCode;
    engine::DateTime Created;
    engine::DateTime Updated;
    // Why a purchase failed or was declined; empty otherwise.
    std::string Reason;
};

}  // namespace fe::platform
