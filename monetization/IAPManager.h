#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "monetization/StoreListing.h"

namespace fe {
namespace engine {
class GameObject;
}

// Owns the coin count and the catalogue of store listings; starts purchases and grants
// coins and bonuses when the store reports a completed purchase.
class IAPManager : public engine::Component {
public:
    static constexpr const char* COINS_KEY = "Coins";
    static constexpr int StartingCoins = 10;
    static inline IAPManager* instance = nullptr;

    IAPManager();
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The stored coin count: read and written through the stored settings every time.
    int Coins() const;
    void SetCoins(int value);
    void AddCoins(int coins, bool free);

    void Purchase(int id) { PurchaseCoins(id); }
    void PurchaseCoins(int id);
    void BuyProduct(const std::string& storeId);
    void RestorePurchases();
    bool IsInitialized() const;

    std::vector<StoreListing> Products() const;
    std::vector<StoreListing> Promotions() const;
    const std::map<int, StoreListing>& Listings() const { return _listings; }

    // Set in the scene: the overlay shown while a purchase is in flight.
    engine::GameObject* PurchaseLoadingScreen = nullptr;

private:
    std::map<int, StoreListing> _listings;
};

}  // namespace fe
