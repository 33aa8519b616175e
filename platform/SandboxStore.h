#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/MainThreadLane.h"
#include "platform/IDeviceClock.h"
#include "platform/IStore.h"
#include "platform/StoreTransactionLog.h"

namespace fe::platform {

class SandboxStorePanel;

// The store that ships with this build: nothing is charged, but everything a real store
// does happens. Products get prices from a built-in list in US dollars; a purchase shows
// its own confirmation panel in the game (or waits for the automation driver) and is
// recorded in the store's own SQLite database; an approved purchase is delivered again at
// every initialisation until the game confirms it. Every answer arrives through the
// engine's main-thread queue on a later frame, as a store on a phone answers.
class SandboxStore final : public IStore {
public:
    static constexpr const char* DatabaseFileName = "store.db";
    static constexpr const char* CurrencyCode = "USD";
    // What a product costs when the built-in list does not name it.
    static constexpr double FallbackPrice = 0.99;

    // databasePath: usually "<data folder>/store.db"; ":memory:" for tests. The engine and
    // the clock must outlive the store.
    SandboxStore(engine::Engine& engine, const IDeviceClock& clock, const std::string& databasePath);
    ~SandboxStore() override;
    SandboxStore(const SandboxStore&) = delete;
    SandboxStore& operator=(const SandboxStore&) = delete;

    void Initialize(IStoreListener& listener, const std::vector<ProductDefinition>& products) override;
    void RemoveListener(const IStoreListener& listener) override;
    bool IsInitialized() const override { return _initialized; }
    std::optional<StoreProduct> Product(const std::string& id) const override;
    std::vector<StoreProduct> Products() const override { return _products; }
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const std::string& transactionId) override;
    void RestoreTransactions(std::function<void(bool success)> done) override;

    // A purchase is waiting for the player's answer (on the panel, or from the driver).
    bool HasPendingPurchase() const { return _inFlight.has_value(); }
    // The product of the waiting purchase; empty when none waits.
    std::string PendingProductId() const { return _inFlight ? _inFlight->ProductId : std::string(); }
    // The player's answers. Each returns false when no purchase is waiting.
    bool Approve();
    bool Decline();

    // The confirmation panel on screen, or null.
    SandboxStorePanel* Panel() const { return _panel; }
    const StoreTransactionLog& Transactions() const { return _transactions; }

    // The built-in price of a product id in US dollars.
    static double ListPrice(const std::string& productId);
    static std::string PriceText(double price);

private:
    friend class SandboxStorePanel;
    // The panel went away without an answer (its scene was unloaded).
    void OnPanelDestroyed(SandboxStorePanel& panel);

    // Runs work on a later frame, only if this store and the current listener are still there.
    void Post(std::function<void(IStoreListener&)> work);
    // Calls the listener, reporting a fault instead of letting it escape into the frame.
    bool Guarded(const char* what, const std::function<void()>& call);
    void DeliverApproved();
    void Deliver(IStoreListener& listener, const StoreProduct& purchased);
    // Ends the waiting purchase as failed and tells the listener, if there still is one.
    void FailInFlight(PurchaseFailureReason reason, const std::string& why, bool notify);
    StoreProduct RecordFor(const std::string& productId) const;
    StoreProduct PurchasedRecord(const StoreTransaction& transaction) const;
    std::string Receipt(const StoreTransaction& transaction) const;
    void ShowPanel(const StoreProduct& product);
    // The player's answer closes the panel at once. Any other close (a listener leaving, the
    // store going away) may come while the panel's scene is being torn down, where destroying
    // another object at once is unsafe: the panel is hidden now and destroyed a frame later.
    void ClosePanel(bool now);

    engine::Engine& _engine;
    const IDeviceClock& _clock;
    StoreTransactionLog _transactions;
    IStoreListener* _listener = nullptr;
    // Changes whenever the listener does, so answers meant for an earlier listener are dropped.
    std::uint64_t _generation = 0;
    bool _initialized = false;
    std::vector<StoreProduct> _products;
    std::optional<StoreTransaction> _inFlight;
    SandboxStorePanel* _panel = nullptr;
    // Posted work waits on a lane of its own, dropped with the store.
    engine::MainThreadLane _lane;
};

}  // namespace fe::platform
