#pragma once

#include <string>

namespace fe::platform {

// How the store treats a product once bought. The numbers are stored in the transaction
// log, so they never change.
enum class ProductType : int {
    // Bought again and again; used up when the game confirms it (coin packs).
    Consumable = 0,
    // Bought once and kept; a restore delivers it again.
    NonConsumable = 1,
    // A running entitlement; a restore delivers it again.
    Subscription = 2,
};

// What the game asks the store to sell.
struct ProductDefinition {
    std::string Id;
    ProductType Type = ProductType::Consumable;
};

// The store's record of one product. A purchase hands the game a copy that also carries
// the transaction it belongs to and the store's receipt for it.
struct StoreProduct {
    std::string Id;
    ProductType Type = ProductType::Consumable;
    bool AvailableToPurchase = false;
    // The price the store charges, in its own currency.
    double LocalizedPrice = 0.0;
    // The same price as the store shows it to the player ("$0.99").
    std::string LocalizedPriceString;
    // ISO 4217 code of the store's currency ("USD").
    std::string IsoCurrencyCode;
    // Empty until the product has been bought.
    std::string TransactionId;
    std::string Receipt;
};

}  // namespace fe::platform
