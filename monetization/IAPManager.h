#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "monetization/StoreListing.h"
#include "platform/IStore.h"
#include "platform/IStoreListener.h"

namespace fe {
namespace engine {
class GameObject;
class ISettings;
}  // namespace engine

// Owns the coin count and the catalogue of store listings; starts purchases and grants
// coins and bonuses when the store reports a completed purchase. A purchase is granted
// exactly once: its transaction id is stored with the coins in the same flush, and a
// transaction the store delivers again after that is only confirmed.
class IAPManager : public engine::Component, public platform::IStoreListener {
public:
    static constexpr const char* COINS_KEY = "Coins";
    // The transactions already granted, as a JSON array of transaction ids.
    static constexpr const char* GRANTED_KEY = "IAP_GRANTED";
    static constexpr const char* SUBSCRIPTION_ID = "vantor_sub_10cpd";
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
    // The store's record of a product; nullopt before the store is initialised or for an unknown id.
    std::optional<platform::StoreProduct> GetProduct(const std::string& id) const;

    std::vector<StoreListing> Products() const;
    std::vector<StoreListing> Promotions() const;
    const std::map<int, StoreListing>& Listings() const { return _listings; }
    // The first listing, in id order, that sells the store product; null when none does.
    const StoreListing* ListingFor(const std::string& storeId) const;
    // What is registered with the store: every listing as a consumable, then the subscription.
    std::vector<platform::ProductDefinition> ProductDefinitions() const;
    bool WasGranted(const std::string& transactionId) const;

    // The store's callbacks.
    void OnInitialized(platform::IStore& controller) override;
    void OnInitializeFailed(platform::InitializationFailureReason reason) override;
    platform::PurchaseProcessingResult ProcessPurchase(const platform::StoreProduct& purchased) override;
    void OnPurchaseFailed(const platform::StoreProduct& product, platform::PurchaseFailureReason reason) override;

    // Set in the scene: the overlay shown while a purchase is in flight.
    engine::GameObject* PurchaseLoadingScreen = nullptr;
    // Set in the scene: the message shown when a purchase is refused because progress cannot be saved.
    engine::GameObject* CannotSaveScreen = nullptr;
    // How a bought mini-game try reaches the mini-games screen: the screen sets this to its
    // IncreaseTriesPaid(). Without a screen (or before it has set this) the try goes
    // straight into the player record, so a purchase is never lost.
    std::function<void()> MiniGameTryHandler;

private:
    engine::ISettings& Settings() const;
    void ShowOverlay(bool shown);
    void ApplyBonus(const StoreListing& listing);
    void GrantMiniGameTry();
    // Reads the stored granted ids once, on first need.
    void LoadGranted() const;
    void MarkGranted(const std::string& transactionId);
    // Writes the player record and every pending stored setting in one flush.
    bool SaveGrant();
    void ReportPurchase(const StoreListing& listing, const platform::StoreProduct& purchased);

    std::map<int, StoreListing> _listings;
    std::shared_ptr<platform::IStore> _store;
    // The store as handed over by OnInitialized; null until then.
    platform::IStore* _controller = nullptr;
    mutable std::set<std::string> _granted;
    mutable bool _grantedLoaded = false;
    // The coin count as last read, and the store's revision it was read at.
    mutable int _coins = 0;
    mutable std::uint64_t _coinsRevision = 0;
    mutable const engine::ISettings* _coinsFrom = nullptr;
    mutable bool _coinsRead = false;
};

}  // namespace fe
