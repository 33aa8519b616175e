#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/IStoreListener.h"
#include "platform/StoreProduct.h"

namespace fe::platform {

// The in-app purchase service the game buys through. A purchase is granted exactly once:
// the store keeps delivering it (at every initialisation) until the game confirms it,
// either by answering Complete or through ConfirmPendingPurchase.
class IStore {
public:
    virtual ~IStore() = default;

    // Registers the products and the listener; the answer (OnInitialized or
    // OnInitializeFailed) comes on a later frame. Calling it again, as a rebuilt game scene
    // does, replaces the listener and the products. After OnInitialized every purchase that
    // was approved but never confirmed is delivered again through ProcessPurchase.
    virtual void Initialize(IStoreListener& listener, const std::vector<ProductDefinition>& products) = 0;
    // The listener is going away: nothing reaches it afterwards. Another listener is left alone.
    virtual void RemoveListener(const IStoreListener& listener) = 0;
    virtual bool IsInitialized() const = 0;

    // The record of one registered product, or nullopt for an id that was never registered.
    virtual std::optional<StoreProduct> Product(const std::string& id) const = 0;
    virtual std::vector<StoreProduct> Products() const = 0;

    // Starts buying a product; the outcome is ProcessPurchase or OnPurchaseFailed, later.
    virtual void InitiatePurchase(const std::string& productId) = 0;
    // Confirms a purchase the game answered Pending for, once its goods are safely stored.
    virtual void ConfirmPendingPurchase(const std::string& transactionId) = 0;
    // Delivers every recorded non-consumable and subscription again through ProcessPurchase,
    // then calls done with whether the restore ran.
    virtual void RestoreTransactions(std::function<void(bool success)> done) = 0;
};

}  // namespace fe::platform
