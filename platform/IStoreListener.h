#pragma once

#include "platform/StoreProduct.h"

namespace fe::platform {

class IStore;

// Why the store could not start. The names are what the game logs.
enum class InitializationFailureReason : int {
    PurchasingUnavailable = 0,
    NoProductsAvailable = 1,
    AppNotKnown = 2,
};

// Why a purchase did not complete. The names are what the game logs.
enum class PurchaseFailureReason : int {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7,
};

// What the game answers to a delivered purchase: Complete when it has granted the goods
// for good, Pending when it will confirm later through IStore::ConfirmPendingPurchase.
enum class PurchaseProcessingResult : int {
    Complete = 0,
    Pending = 1,
};

inline const char* ReasonName(InitializationFailureReason reason) {
    switch (reason) {
        case InitializationFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case InitializationFailureReason::NoProductsAvailable:
            return "NoProductsAvailable";
        case InitializationFailureReason::AppNotKnown:
            return "AppNotKnown";
    }
    return "Unknown";
}

inline const char* ReasonName(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending:
            return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable:
            return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid:
            return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled:
            return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined:
            return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction:
            return "DuplicateTransaction";
        case PurchaseFailureReason::Unknown:
            return "Unknown";
    }
    return "Unknown";
}

// The game's side of the store. Every callback arrives on the main thread, on a later
// frame than the call that caused it, never inside that call.
class IStoreListener {
public:
    virtual ~IStoreListener() = default;

    // The store is ready; controller is the store to buy from from now on.
    virtual void OnInitialized(IStore& controller) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    // A purchase to grant: a new one, one that was never confirmed, or a restored one.
    // The same transaction id may arrive more than once; the game grants it only once.
    virtual PurchaseProcessingResult ProcessPurchase(const StoreProduct& purchased) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) = 0;
};

}  // namespace fe::platform
